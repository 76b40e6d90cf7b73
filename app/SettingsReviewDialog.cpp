#include "app/SettingsReviewDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

SettingsReviewDialog::SettingsReviewDialog(const SettingsTable& table, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SettingsReviewDialog"));
    setWindowTitle(table.title);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(table.text, this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* fields = new QTableWidget(table.rows.size(), table.headers.size(), this);
    fields->setObjectName(QStringLiteral("SettingsReviewTable"));
    fields->setHorizontalHeaderLabels(table.headers);
    fields->verticalHeader()->hide();
    fields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fields->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < table.rows.size(); ++row) {
        for (int column = 0; column < table.rows.at(row).size(); ++column)
            fields->setItem(row, column, new QTableWidgetItem(table.rows.at(row).at(column)));
    }
    fields->resizeColumnsToContents();
    fields->horizontalHeader()->setStretchLastSection(true);
    fields->setMinimumWidth(560);
    layout->addWidget(fields);

    auto* buttons = new QDialogButtonBox(this);
    if (!table.acceptText.isEmpty()) {
        buttons->addButton(table.acceptText, QDialogButtonBox::AcceptRole);
        buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    } else {
        buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
