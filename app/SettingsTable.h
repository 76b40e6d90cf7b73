#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Settings shown field by field: the changes a write would make, or how the
// written values came back. With `apply` the user decides ("Apply" or
// "Cancel"); otherwise it is a report with "OK".
struct SettingsTable
{
    QString title;
    QString text;
    QStringList headers;
    QList<QStringList> rows;
    bool apply = false;
};
