#pragma once

#include <QByteArray>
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

// What the check of the journal's links found.
struct JournalCheck
{
    enum Status
    {
        Intact,
        Changed, // the row's content or link is not what was written
        Missing, // the row was removed
        Unreadable
    };
    Status status = Intact;
    qint64 row = 0;  // Changed, Missing: the first row concerned, from 1
    qint64 rows = 0; // Intact: how many rows were checked
    QString detail;  // Unreadable: why
};

// The tamper-evident journal: every row carries a link over its own content
// and the previous row's link, so changing or removing one row breaks the
// chain from there on. A sealed ledger's links are HMAC-SHA-256 under a key
// derived from its KEK, so whoever can write the database but does not hold
// the KEK cannot make a changed row hold; a clear ledger's are plain SHA-256.
namespace LedgerJournal {

struct Chain
{
    QByteArray key; // empty: the plain SHA-256 chain of a clear ledger
    QString origin; // the link before the first row: a sealed clear journal's old head
};

// Inside the caller's writing transaction: the head row is locked, so rows of
// concurrent stations are chained one after the other.
bool append(LedgerConnection& connection, const LedgerRun& run, const Chain& chain);

JournalCheck verify(LedgerConnection& connection, const Chain& chain);

// Inside the caller's writing transaction: every row linked again under `to`,
// once the journal holds under `from` (a changed journal is never re-linked:
// that would make its changes hold). False with the connection's error.
bool relink(LedgerConnection& connection, const Chain& from, const Chain& to);

// Every row in the order it was written, for reports: reading needs no key.
// `sealed`: the ledger's journal has the start and label check columns.
std::optional<QVector<LedgerRun>> rows(LedgerConnection& connection, bool sealed);

// What a check found, as a sentence ("journal row 3 was changed").
QString describe(const JournalCheck& check);

} // namespace LedgerJournal
