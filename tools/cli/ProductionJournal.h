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
    int labels = 0;     // label copies made
    QString labelCheck; // "matched", "mismatched", "not scanned"; empty: labels not scanned back
};

// Appends the entry (and the header line to a new or empty file); false with
// the reason in *error when the file cannot be written or is a journal of
// another form (an older one without the label check: start a new file).
bool appendToJournal(const QString& path, const JournalEntry& entry, QString* error);

// True when `path` is missing, empty or a journal of this form; otherwise false
// with the reason in *error.
bool journalUsable(const QString& path, QString* error);
