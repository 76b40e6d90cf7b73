#pragma once

#include <QDateTime>
#include <QString>

// One line of the production journal, a CSV file that grows by a line per run.
struct JournalEntry
{
    QDateTime time;
    int model = 0;
    QString mcuId;
    QString devEui;
    QString verdict;
    int labels = 0; // label copies made
};

// Appends the entry (and the header line to a new or empty file); false with
// the reason in *error when the file cannot be written.
bool appendToJournal(const QString& path, const JournalEntry& entry, QString* error);
