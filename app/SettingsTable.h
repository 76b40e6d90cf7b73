#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Settings shown field by field: the changes a write or a loaded profile would
// make, or how the written values came back. With `acceptText` the user decides
// (that button, such as "Apply", or "Cancel"); without it, it is a report with "OK".
struct SettingsTable
{
    QString title;
    QString text;
    QStringList headers;
    QList<QStringList> rows;
    QString acceptText;
};
