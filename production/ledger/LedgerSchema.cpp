#include "production/ledger/LedgerSchema.h"

#include "production/ledger/LedgerConnection.h"
#include "production/ledger/LedgerTime.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Version 1: pools of imported keys, one record per key, the journal of runs
// with its hash chain, and the chain's head (its last row and hash).
QStringList firstSchema(bool postgreSql)
{
    const QString key = postgreSql ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                   : QStringLiteral("INTEGER PRIMARY KEY");
    return {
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

// Steps from version N to N+1, index N-1; empty while there is one version.
const std::vector<std::function<QStringList(bool)>> upgrades;

std::optional<int> storedVersion(LedgerConnection& connection)
{
    const std::optional<LedgerRows> rows =
        connection.run(QStringLiteral("SELECT MAX(version) FROM ledger_version"));
    if (!rows || rows->isEmpty() || rows->first().at(0).isNull())
        return std::nullopt;
    return rows->first().at(0).toInt();
}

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

} // namespace

bool LedgerSchema::prepare(LedgerConnection& connection)
{
    if (!connection.beginWrite())
        return false;
    // Two stations starting on a new ledger at once: the second waits for the
    // first one's tables here instead of making them again.
    if (!connection.runPlain(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS ledger_version (version INTEGER NOT NULL, at TEXT)"))) {
        connection.rollback();
        return false;
    }
    if (connection.isPostgreSql() &&
        !connection.runPlain(QStringLiteral("LOCK TABLE ledger_version IN EXCLUSIVE MODE"))) {
        connection.rollback();
        return false;
    }
    const int version = storedVersion(connection).value_or(0);
    bool done = true;
    if (version > CurrentVersion) {
        connection.fail(QStringLiteral("the ledger has schema version %1, newer than this "
                                       "program's %2")
                            .arg(version)
                            .arg(CurrentVersion));
        connection.rollback();
        return false;
    }
    if (version == 0)
        done =
            runAll(connection, firstSchema(connection.isPostgreSql())) && setVersion(connection, 1);
    for (int step = std::max(version, 1); done && step < CurrentVersion; ++step)
        done = runAll(connection, upgrades.at(size_t(step - 1))(connection.isPostgreSql())) &&
               setVersion(connection, step + 1);
    if (!done) {
        connection.rollback();
        return false;
    }
    return connection.commit();
}

bool LedgerSchema::exists(LedgerConnection& connection)
{
    return connection.tables().contains(QStringLiteral("ledger_version"));
}

QString LedgerSchema::missingText(const LedgerUrl& url)
{
    return QStringLiteral("no ledger at %1: make one with quelt-cli ledger init --ledger %1")
        .arg(url.display());
}
