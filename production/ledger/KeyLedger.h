#pragma once

#include "production/ledger/LedgerConnection.h"
#include "production/ledger/LedgerJournal.h"
#include "production/line/KeysFile.h"

#include <QList>
#include <QString>
#include <optional>

struct LedgerUrl;
struct ImportRecord;

// How many records of one pool stand in each state.
struct PoolStatus
{
    qint64 pool = 0;
    QString file;
    QString importedAt;
    qint64 available = 0;
    qint64 assigned = 0;
    qint64 programmed = 0;
    qint64 labelled = 0;
    qint64 released = 0; // back in the pool after a device that never passed gave it up
};

struct ImportOutcome
{
    bool imported = false; // false: refused, nothing changed
    int added = 0;
    int alreadyThere = 0; // the same key (and device) is in the ledger already
    QStringList problems; // "line N: ...", or what the database said
};

struct ReleaseOutcome
{
    enum Status
    {
        Released,
        NotBound, // no record is assigned to the device
        Passed,   // the device's key write was confirmed or a run of it passed
        Failed
    };
    Status status = Failed;
    QString devEui;
    QString detail; // Failed
};

// A record whose key a device confirmed, for the exports.
struct ProgrammedRecord
{
    QString devEui;
    QString appEui;
    QString appKey;
    QString mcuId;
    QString station;
    QString programmedAt;
};

// The key ledger of a production line: the one source of the keys that
// stations hand out and the record of every device and run. A key is taken
// in one short transaction; it becomes programmed only when the device
// confirms the key write and labelled when its labels are printed. A device
// seen before (same MCU identifier) gets its own record again.
class KeyLedger
{
public:
    explicit KeyLedger(QString station);

    // mayCreate (init): a missing SQLite file and the tables are made. Otherwise
    // a database without a ledger is refused; the schema of one is brought up to date.
    bool open(const LedgerUrl& url, bool mayCreate);
    QString error() const { return connection.error(); }

    KeyTaking take(const QString& mcuId);
    bool confirmProgrammed(const QString& mcuId, const QString& devEui);
    bool confirmLabelled(const QString& mcuId, const QString& devEui);
    bool recordRun(const LedgerRun& run);

    ImportOutcome import(const QList<ImportRecord>& records, const QString& file,
                         const QByteArray& fileSha256);
    std::optional<QList<PoolStatus>> status();
    std::optional<qint64> keysLeft();
    ReleaseOutcome release(const QString& mcuId);
    // Programmed and labelled records whose key write was confirmed at or after `since`.
    std::optional<QList<ProgrammedRecord>> programmed(const QDateTime& since);
    JournalCheck verify();

private:
    enum class Attempt
    {
        Done,
        Conflict, // another station bound the device at the same moment
        Failed
    };
    Attempt tryTake(const QString& mcuId, KeyTaking* taking);
    // nullopt: added; empty: the same record is there already; else the problem.
    std::optional<QString> importRecord(const ImportRecord& record, const QVariant& pool,
                                        const QString& at);
    bool advance(const QString& sql, const QString& mcuId, const QString& devEui);
    KeyTaking failure() const;

    QString station;
    LedgerConnection connection;
};
