#pragma once

#include "app/SettingsTable.h"

#include <QDialog>

// Shows a SettingsTable: a text above a table of fields, and the table's accept
// button with "Cancel", or "OK", below.
class SettingsReviewDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsReviewDialog(const SettingsTable& table, QWidget* parent = nullptr);
};
