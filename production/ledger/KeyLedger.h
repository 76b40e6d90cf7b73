#pragma once

#include "production/ledger/LedgerConnection.h"
#include "production/ledger/LedgerJournal.h"
#include "production/ledger/LedgerSchema.h"
#include "production/ledger/SealedKey.h"
#include "production/ledger/PoolUse.h"
#include "production/line/KeysFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct LedgerUrl;
struct ImportRecord;
struct KekFile;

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
    QString appKey; // only when the exports asked for keys
    QString mcuId;
    QString station;
    QString programmedAt;
};

// The key ledger of a production line: the one source of the keys that
// stations hand out and the record of every device and run. A key is taken
// in one short transaction; it becomes programmed only when the device
// confirms the key write and labelled when its labels are printed. A device
// seen before (same MCU identifier) gets its own record again.
//
// Keys are stored sealed under a key-encryption key (KEK) kept outside the
// database; whatever takes, imports or journals needs it, reading the pools'
// state and exporting without keys does not. A ledger made before keys were
// sealed opens for reading only until it is sealed.
class KeyLedger
{
public:
    enum class Problem
    {
        None,
        Unreachable, // the database, or its answer
        WrongKek,    // the KEK given is not the one the ledger is sealed with
        NotSealed,   // a ledger with keys in the clear, asked to take or write
        Refused      // no ledger there, a newer schema, a KEK missing
    };

    explicit KeyLedger(QString station);

    // Opens a ledger that exists, creating nothing. With a KEK it is checked
    // against the one the ledger was sealed with before anything else happens.
    bool open(const LedgerUrl& url, const KekFile* kek = nullptr);
    // Makes a new ledger sealed under `kek` with a random id; one that exists
    // is opened as open() does.
    bool create(const LedgerUrl& url, const KekFile& kek);
    // A ledger with keys in the clear, opened with its future KEK, sealed in
    // one transaction: keys sealed, the journal re-linked from its old head.
    bool seal();
    // Every key sealed again and the journal re-linked under `newKek`, in one transaction.
    bool rekey(const KekFile& newKek);

    QString error() const { return connection.error(); }
    Problem problem() const { return lastProblem; }
    // A ledger file that others may read, named (see LedgerConnection).
    QString warning() const { return connection.warning(); }
    bool isSealed() const { return schemaVersion == LedgerSchema::CurrentVersion; }
    // Whether keys can be taken and rows written: a sealed ledger opened with
    // its KEK; false with error() and problem() saying why.
    bool writable();

    KeyTaking take(const QString& mcuId);
    bool confirmProgrammed(const QString& mcuId, const QString& devEui);
    bool confirmLabelled(const QString& mcuId, const QString& devEui);
    bool recordRun(const LedgerRun& run);

    ImportOutcome import(const QList<ImportRecord>& records, const QString& file,
                         const QByteArray& fileSha256);
    std::optional<QList<PoolStatus>> status();
    std::optional<qint64> keysLeft();
    ReleaseOutcome release(const QString& mcuId);
    // Programmed and labelled records whose key write was confirmed at or
    // after `since`, their keys opened when asked for (a KEK is then needed).
    std::optional<QList<ProgrammedRecord>> programmed(const QDateTime& since, bool withKeys);
    // The model code of each DevEUI a run of the journal names, from its latest run.
    std::optional<QHash<QString, int>> deviceModels();
    JournalCheck verify();
    // The journal as written, for reports: it needs no key of the ledger.
    std::optional<QVector<LedgerRun>> journal();
    // Keys left in each pool, and how many of them devices took from `from` on,
    // before `to`.
    std::optional<QVector<PoolUse>> poolUse(const QDateTime& from, const QDateTime& to);

private:
    enum class Attempt
    {
        Done,
        Conflict, // another station bound the device at the same moment
        Failed
    };
    Attempt tryTake(const QString& mcuId, KeyTaking* taking);
    Attempt keysOf(const QVariantList& row, KeyTaking::Status status, KeyTaking* taking);
    // nullopt: added; empty: the same record is there already; else the problem.
    std::optional<QString> importRecord(const ImportRecord& record, const QVariant& pool,
                                        const QString& at);
    bool advance(const QString& sql, const QString& mcuId, const QString& devEui);
    KeyTaking failure() const;
    bool readSchema(const LedgerUrl& url, const KekFile* kek);
    bool readSecrets(const KekFile& kek);
    LedgerJournal::Chain chain() const;
    std::optional<QString> openKey(const QString& devEui, const QString& sealedKey);
    bool refuse(Problem kind, const QString& what);

    QString station;
    LedgerConnection connection;
    int schemaVersion = 0;
    Problem lastProblem = Problem::None;
    std::optional<LedgerSecrets> secrets;
    QString journalOrigin;
    QString kekPath;
};
