#include "app/DeviceHistoryDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString changedText(const DeviceHistory::Entry& entry,
                    const DeviceHistoryDialog::CaptionOf& captionOf)
{
    // A backup without changes was made before a firmware update.
    if (entry.changed.isEmpty())
        return DeviceHistoryDialog::tr("before a firmware update");
    QStringList captions;
    for (uint16_t id : entry.changed)
        captions.append(captionOf(id));
    return captions.join(QStringLiteral(", "));
}

} // namespace

DeviceHistoryDialog::DeviceHistoryDialog(const QString& devEui,
                                         QVector<DeviceHistory::Entry> entries,
                                         const CaptionOf& captionOf, QWidget* parent)
    : QDialog(parent), newestFirst(std::move(entries))
{
    std::reverse(newestFirst.begin(), newestFirst.end());
    setObjectName(QStringLiteral("DeviceHistoryDialog"));
    setWindowTitle(tr("Device history"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        newestFirst.isEmpty()
            ? tr("No settings of device %1 have been kept yet: a backup is made before every "
                 "write and every firmware update.")
                  .arg(devEui)
            : tr("The settings device %1 held before each write, newest first. \"Restore\" "
                 "shows what would change and writes the chosen entry back.")
                  .arg(devEui),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);

    list = new QTableWidget(newestFirst.size(), 2, this);
    list->setObjectName(QStringLiteral("DeviceHistoryTable"));
    list->setHorizontalHeaderLabels({tr("Time"), tr("Changed by the write")});
    list->setAccessibleName(tr("Device history"));
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    const QLocale locale;
    for (int row = 0; row < newestFirst.size(); ++row) {
        const DeviceHistory::Entry& entry = newestFirst.at(row);
        list->setItem(
            row, 0,
            new QTableWidgetItem(locale.toString(entry.time.toLocalTime(), QLocale::ShortFormat)));
        list->setItem(row, 1, new QTableWidgetItem(changedText(entry, captionOf)));
    }
    list->resizeColumnsToContents();
    list->horizontalHeader()->setStretchLastSection(true);
    list->setMinimumWidth(560);
    layout->addWidget(list);

    auto* buttons = new QDialogButtonBox(this);
    restore = buttons->addButton(tr("Restore…"), QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("RestoreHistoryEntryBtn"));
    buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(list, &QTableWidget::itemSelectionChanged, this,
            [this] { restore->setEnabled(!list->selectedItems().isEmpty()); });
    restore->setEnabled(false);
    if (!newestFirst.isEmpty())
        list->selectRow(0);
}

std::optional<DeviceHistory::Entry> DeviceHistoryDialog::chosen() const
{
    const QList<QTableWidgetItem*> selected = list->selectedItems();
    if (result() != Accepted || selected.isEmpty())
        return std::nullopt;
    return newestFirst.at(selected.first()->row());
}
