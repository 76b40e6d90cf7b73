#include "production/ledger/LedgerSchema.h"

#include "production/ledger/LedgerConnection.h"
#include "production/ledger/LedgerTime.h"

#include <QStringList>

namespace {

// Version 1: pools of imported keys, one record per key, the journal of runs
// with its hash chain, and the chain's head (its last row and hash).
QStringList clearSchema(bool postgreSql)
{
    const QString key = postgreSql ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                   : QStringLiteral("INTEGER PRIMARY KEY");
    return {
        QStringLiteral("CREATE TABLE ledger_version (version INTEGER NOT NULL, at TEXT)"),
        QStringLiteral("CREATE TABLE pools (id %1, file TEXT NOT NULL, file_sha256 TEXT NOT NULL, "
                       "imported_at TEXT NOT NULL)")
            .arg(key),
        // A record is bound to a device exactly when it is assigned,
        // programmed or labelled: a half assignment cannot be stored.
        QStringLiteral(
            "CREATE TABLE records (id %1, dev_eui TEXT NOT NULL UNIQUE, app_eui TEXT NOT NULL, "
            "app_key TEXT NOT NULL, pool_id BIGINT NOT NULL REFERENCES pools(id), "
            "state TEXT NOT NULL CHECK (state IN "
            "('available','assigned','programmed','labelled','released')), "
            "mcu_id TEXT UNIQUE, station TEXT, assigned_at TEXT, programmed_at TEXT, "
            "labelled_at TEXT, released_at TEXT, "
            "CHECK ((mcu_id IS NULL) = (state IN ('available','released'))), "
            "CHECK (mcu_id IS NULL OR (station IS NOT NULL AND assigned_at IS NOT NULL)))")
            .arg(key),
        QStringLiteral("CREATE INDEX records_free ON records (id) WHERE mcu_id IS NULL"),
        QStringLiteral("CREATE INDEX records_programmed ON records (programmed_at) "
                       "WHERE programmed_at IS NOT NULL"),
        QStringLiteral("CREATE TABLE runs (seq BIGINT PRIMARY KEY, station TEXT NOT NULL, "
                       "at TEXT NOT NULL, model INTEGER NOT NULL, variant INTEGER NOT NULL, "
                       "mcu_id TEXT NOT NULL, dev_eui TEXT NOT NULL, verdict TEXT NOT NULL, "
                       "labels INTEGER NOT NULL, hash TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE journal_head (id INTEGER PRIMARY KEY CHECK (id = 1), "
                       "last_seq BIGINT NOT NULL, last_hash TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO journal_head (id, last_seq, last_hash) VALUES (1, 0, '')"),
    };
}

// Version 2 over version 1: the AppKey column holds sealed keys only; the
// ledger's id, the id of the KEK that sealed it and the head of the clear
// journal it grew from (empty for a ledger made sealed).
const QStringList SealedStep{
    QStringLiteral("ALTER TABLE records RENAME COLUMN app_key TO sealed_key"),
    QStringLiteral("ALTER TABLE runs ADD COLUMN started TEXT"),
    QStringLiteral("ALTER TABLE runs ADD COLUMN label_check TEXT"),
    QStringLiteral("CREATE TABLE ledger_meta (id INTEGER PRIMARY KEY CHECK (id = 1), "
                   "ledger_id TEXT NOT NULL, kek_id TEXT NOT NULL, "
                   "journal_origin TEXT NOT NULL)"),
};

bool runAll(LedgerConnection& connection, const QStringList& statements)
{
    for (const QString& statement : statements) {
        if (!connection.runPlain(statement))
            return false;
    }
    return true;
}

bool setVersion(LedgerConnection& connection, int version)
{
    return connection
        .run(QStringLiteral("INSERT INTO ledger_version (version, at) VALUES (?, ?)"),
             {version, ledgerTimestamp(QDateTime::currentDateTimeUtc())})
        .has_value();
}

bool sealedStep(LedgerConnection& connection, const QString& ledgerId, const QString& kekId,
                const QString& journalOrigin)
{
    return runAll(connection, SealedStep) &&
           connection
               .run(QStringLiteral("INSERT INTO ledger_meta (id, ledger_id, kek_id, "
                                   "journal_origin) VALUES (1, ?, ?, ?)"),
                    {ledgerId, kekId, journalOrigin})
               .has_value() &&
           setVersion(connection, LedgerSchema::CurrentVersion);
}

} // namespace

std::optional<int> LedgerSchema::version(LedgerConnection& connection)
{
    const std::optional<bool> made = connection.hasTable(QStringLiteral("ledger_version"));
    if (!made)
        return std::nullopt;
    if (!*made)
        return 0;
    const std::optional<LedgerRows> rows =
        connection.run(QStringLiteral("SELECT MAX(version) FROM ledger_version"));
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return rows->first().at(0).toInt();
}

bool LedgerSchema::create(LedgerConnection& connection, const QString& ledgerId,
                          const QString& kekId)
{
    return runAll(connection, clearSchema(connection.isPostgreSql())) &&
           setVersion(connection, ClearVersion) &&
           sealedStep(connection, ledgerId, kekId, QStringLiteral(""));
}

bool LedgerSchema::upgradeClear(LedgerConnection& connection, const QString& ledgerId,
                                const QString& kekId, const QString& journalOrigin)
{
    return sealedStep(connection, ledgerId, kekId, journalOrigin);
}

QString LedgerSchema::missingText(const LedgerUrl& url)
{
    return QStringLiteral("no ledger at %1: make one with quelt-cli ledger init --ledger %1")
        .arg(url.display());
}
