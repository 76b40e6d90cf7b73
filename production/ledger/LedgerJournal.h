#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

class LedgerConnection;

// One row of the journal: a test run at a station, or a release.
struct LedgerRun
{
    QDateTime time;
    QString station;
    int model = 0;
    int variant = 0;
    QString mcuId;
    QString devEui;
    QString verdict;    // the run's verdict word ("passed", "test failed", ...) or "released"
    int labels = 0;     // label copies made
    QDateTime started;  // when the run began; invalid for runs journalled before it was kept
    QString labelCheck; // "matched", "mismatched", "not scanned"; empty when labels are not scanned
                        // back
};

// What the check of the hash chain found.
struct JournalCheck
{
    enum Status
    {
        Intact,
        Changed, // the row's content or hash is not what was written
        Missing, // the row was removed
        Unreadable
    };
    Status status = Intact;
    qint64 row = 0;  // Changed, Missing: the first row concerned, from 1
    qint64 rows = 0; // Intact: how many rows were checked
    QString detail;  // Unreadable: why
};

// The tamper-evident journal: every row carries SHA-256 over its own content
// and the previous row's hash, so changing or removing one row breaks the
// chain from there on.
namespace LedgerJournal {

// Inside the caller's writing transaction: the head row is locked, so rows of
// concurrent stations are chained one after the other.
bool append(LedgerConnection& connection, const LedgerRun& run);

JournalCheck verify(LedgerConnection& connection);

// Every row in the order it was written; nothing when the journal cannot be read.
std::optional<QVector<LedgerRun>> rows(LedgerConnection& connection);

// The hash of a row, hexadecimal.
QString rowHash(const QString& previousHash, qint64 seq, const LedgerRun& run);

} // namespace LedgerJournal
