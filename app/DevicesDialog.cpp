#include "app/DevicesDialog.h"

#include "app/PluggedDevicesModel.h"
#include "app/ProfileFiles.h"
#include "app/ProfileTexts.h"
#include "link/core/PortEnumerator.h"
#include "link/fleet/FleetReport.h"

#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The progress column as a bar.
class ProgressDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const int percent = index.data(PluggedDevicesModel::PercentRole).toInt();
        if (percent < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionProgressBar bar;
        bar.rect = option.rect.adjusted(2, 3, -2, -3);
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = percent;
        bar.text = index.data(Qt::DisplayRole).toString();
        bar.textVisible = true;
        bar.state = option.state;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
    }
};

} // namespace

DevicesDialog::DevicesDialog(std::unique_ptr<PortEnumerator> ports,
                             std::function<MainConnection()> mainConnection, QWidget* parent)
    : QDialog(parent),
      model(new PluggedDevicesModel(std::move(ports), std::move(mainConnection), this)),
      table(new QTableView(this)), profileLabel(new QLabel(this)), statusLabel(new QLabel(this)),
      profileButton(new QPushButton(this)), applyButton(new QPushButton(this)),
      reportButton(new QPushButton(this)), closeButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("DevicesDialog"));
    table->setObjectName(QStringLiteral("DevicesTable"));
    profileButton->setObjectName(QStringLiteral("ChooseProfileBtn"));
    applyButton->setObjectName(QStringLiteral("ApplyProfileBtn"));
    reportButton->setObjectName(QStringLiteral("SaveReportBtn"));
    statusLabel->setObjectName(QStringLiteral("DevicesStatus"));
    statusLabel->setWordWrap(true);

    table->setModel(model);
    table->setItemDelegateForColumn(PluggedDevicesModel::ProgressColumn,
                                    new ProgressDelegate(table));
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(PluggedDevicesModel::ProgressColumn,
                                                    QHeaderView::Fixed);
    table->horizontalHeader()->resizeSection(PluggedDevicesModel::ProgressColumn, 120);
    table->horizontalHeader()->setStretchLastSection(true);

    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(profileButton);
    profileRow->addWidget(profileLabel, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(applyButton);
    buttonRow->addWidget(reportButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(profileRow);
    layout->addWidget(table, 1);
    layout->addWidget(statusLabel);
    layout->addLayout(buttonRow);

    connect(profileButton, &QPushButton::clicked, this, &DevicesDialog::chooseProfile);
    connect(applyButton, &QPushButton::clicked, this, &DevicesDialog::applyProfile);
    connect(reportButton, &QPushButton::clicked, this, &DevicesDialog::chooseReport);
    connect(closeButton, &QPushButton::clicked, this, &DevicesDialog::reject);
    connect(model, &PluggedDevicesModel::checkedChanged, this, &DevicesDialog::updateButtons);
    connect(model, &PluggedDevicesModel::dataChanged, this, &DevicesDialog::updateButtons);
    connect(model, &PluggedDevicesModel::runFinished, this, [this] {
        say(tr("The run has ended: save the report to keep each device's outcome."));
        updateButtons();
    });

    retranslate();
    updateButtons();
    resize(1180, 480);
    model->watch(PollMs);
}

DevicesDialog::~DevicesDialog() = default;

void DevicesDialog::retranslate()
{
    setWindowTitle(tr("Devices"));
    profileButton->setText(tr("Choose profile…"));
    applyButton->setText(tr("Apply to checked devices"));
    reportButton->setText(tr("Save report…"));
    closeButton->setText(tr("Close"));
    profileLabel->setText(profileModel ? tr("Profile %1 for %2")
                                             .arg(QFileInfo(profilePath).fileName(),
                                                  ProfileTexts::modelName(*profileModel))
                                       : tr("No profile chosen"));
}

void DevicesDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void DevicesDialog::updateButtons()
{
    const bool running = model->running();
    profileButton->setEnabled(!running);
    applyButton->setEnabled(!running && profileModel && model->checkedCount() > 0);
    reportButton->setEnabled(model->hasReport());
}

void DevicesDialog::say(const QString& text, bool problem)
{
    statusLabel->setStyleSheet(problem ? QStringLiteral("color: #b00020") : QString());
    statusLabel->setText(text);
}

bool DevicesDialog::loadProfile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        say(tr("Profile not loaded from %1: %2").arg(path, file.errorString()), true);
        return false;
    }
    const QByteArray document = file.readAll();
    // The profile names its model; every checked device of another model is skipped.
    ParameterJson::Problem problem;
    const auto named = ParameterJson::parseSettings(document, std::nullopt, &problem);
    SettingsProfile::Refusal refusal;
    std::optional<SettingsProfile::Profile> profile;
    if (!named)
        refusal.problem = problem;
    else if (named->model)
        profile = SettingsProfile::load(document, *named->model, &refusal);
    if (!profile) {
        const QString why =
            named && !named->model
                ? tr("the file names no model")
                : ProfileTexts::refusal(refusal, named ? *named->model : problem.model);
        say(tr("Profile not loaded from %1: %2").arg(path, why), true);
        return false;
    }
    profilePath = path;
    profileModel = named->model;
    wanted.clear();
    // Each device keeps its own keys, addresses and cellular password: the profile leaves them out.
    ignored = profile->ignoredIdentity;
    for (const auto& [id, value] : profile->settings.values)
        wanted.insert(id, value);
    retranslate();
    updateButtons();
    QStringList ids;
    for (const uint16_t id : ignored)
        ids.append(QString::number(id));
    say(ids.isEmpty() ? tr("%n setting(s) to write.", nullptr, wanted.size())
                      : tr("%n setting(s) to write; left out: %1 (each device keeps its own "
                           "keys, addresses and password).",
                           nullptr, wanted.size())
                            .arg(ids.join(QStringLiteral(", "))));
    return true;
}

bool DevicesDialog::applyProfile()
{
    if (!profileModel || !model->apply(*profileModel, wanted))
        return false;
    say(tr("Writing the profile to %n device(s)…", nullptr, model->checkedCount()));
    updateButtons();
    return true;
}

bool DevicesDialog::saveReport(const QString& path)
{
    FleetReport::Format format;
    if (!FleetReport::formatOf(path, &format)) {
        say(tr("Report not saved: its name must end in .json or .csv"), true);
        return false;
    }
    QString error;
    if (!model->hasReport() || !model->saveReport(path, ignored, &error)) {
        say(tr("Report not saved to %1: %2").arg(path, error), true);
        return false;
    }
    say(tr("Report saved to %1").arg(QFileInfo(path).fileName()));
    return true;
}

void DevicesDialog::chooseProfile()
{
    const QString path = DialogProfileFiles().OpenFileName(this);
    if (!path.isEmpty())
        loadProfile(path);
}

void DevicesDialog::chooseReport()
{
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save the report"), QStringLiteral("report.csv"), tr("Reports (*.csv *.json)"));
    if (!path.isEmpty())
        saveReport(path);
}

void DevicesDialog::reject()
{
    // Devices half written would be left so: the dialog stays until the run ends.
    if (model->running()) {
        say(tr("The devices are being written: the dialog closes once they are done."), true);
        return;
    }
    QDialog::reject();
}

DevicesButton::DevicesButton(const QToolButton& sibling,
                             std::function<MainConnection()> connection,
                             QWidget* parent)
    : QToolButton(parent), mainConnection(std::move(connection))
{
    setObjectName(QStringLiteral("DevicesBtn"));
    setIcon(QIcon(QStringLiteral(":/icons/devices.png")));
    setIconSize(sibling.iconSize());
    setMinimumSize(sibling.minimumSize());
    setSizePolicy(sibling.sizePolicy());
    setToolButtonStyle(sibling.toolButtonStyle());
    setAutoRaise(sibling.autoRaise());
    setText(tr(" Devices"));
    connect(this, &QToolButton::clicked, this, [this] {
        auto* dialog =
            new DevicesDialog(std::make_unique<SystemPortEnumerator>(), mainConnection, window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

void DevicesButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setText(tr(" Devices"));
    QToolButton::changeEvent(event);
}
