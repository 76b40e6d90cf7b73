#include "production/ledger/KeyLedger.h"

#include "production/ledger/LedgerImportFile.h"
#include "production/ledger/LedgerSchema.h"
#include "production/ledger/LedgerTime.h"
#include "production/ledger/LedgerUrl.h"

namespace {

QString now()
{
    return ledgerTimestamp(QDateTime::currentDateTimeUtc());
}

KeyRecord keysOf(const QVariantList& row, int first)
{
    return {row.at(first).toString(), row.at(first + 1).toString(), row.at(first + 2).toString()};
}

} // namespace

KeyLedger::KeyLedger(QString stationName) : station(std::move(stationName)) {}

bool KeyLedger::open(const LedgerUrl& url, bool mayCreate)
{
    if (!connection.open(url, mayCreate))
        return false;
    // A mistyped URL must not become a second ledger that no station uses.
    if (!mayCreate && !LedgerSchema::exists(connection))
        return connection.fail(LedgerSchema::missingText(url));
    return LedgerSchema::prepare(connection);
}

KeyTaking KeyLedger::take(const QString& mcuId)
{
    KeyTaking taking;
    // A unique conflict means another station bound this very device a moment
    // ago: the second attempt finds that record and hands it out again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Attempt result = tryTake(mcuId, &taking);
        if (result == Attempt::Done)
            return taking;
        if (result == Attempt::Failed)
            break;
    }
    return failure();
}

// A new device, the common case, costs one statement: the next free record is
// chosen and bound at once, so a station holds a row lock for no round trip.
// A device seen before cannot be bound twice (its identifier is unique): the
// statement fails or finds the pool empty, and its own record is looked up.
KeyLedger::Attempt KeyLedger::tryTake(const QString& mcuId, KeyTaking* taking)
{
    const std::optional<LedgerRows> bound = connection.runWrite(
        QStringLiteral("UPDATE records SET state = 'assigned', mcu_id = ?, station = ?, "
                       "assigned_at = ? WHERE mcu_id IS NULL AND id = (SELECT id FROM records "
                       "WHERE mcu_id IS NULL ORDER BY id LIMIT 1%1) "
                       "RETURNING dev_eui, app_eui, app_key")
            .arg(connection.skipLocked()),
        {mcuId, station, now()});
    if (bound && !bound->isEmpty()) {
        taking->status = KeyTaking::Taken;
        taking->keys = keysOf(bound->first(), 0);
        return Attempt::Done;
    }
    if (!bound && !connection.lastWasConflict())
        return Attempt::Failed;
    const std::optional<LedgerRows> own = connection.run(
        QStringLiteral("SELECT dev_eui, app_eui, app_key FROM records WHERE mcu_id = ?"), {mcuId});
    if (!own)
        return Attempt::Failed;
    if (!own->isEmpty()) {
        taking->status = KeyTaking::Reused;
        taking->keys = keysOf(own->first(), 0);
        return Attempt::Done;
    }
    // A conflict whose record has gone again (released meanwhile) is tried once more.
    if (!bound)
        return Attempt::Conflict;
    taking->status = KeyTaking::Exhausted;
    return Attempt::Done;
}

KeyTaking KeyLedger::failure() const
{
    KeyTaking taking;
    taking.status = KeyTaking::NoLedger;
    taking.detail = connection.error();
    return taking;
}

bool KeyLedger::confirmProgrammed(const QString& mcuId, const QString& devEui)
{
    return advance(QStringLiteral("UPDATE records SET state = 'programmed', programmed_at = ? "
                                  "WHERE mcu_id = ? AND dev_eui = ? AND state = 'assigned'"),
                   mcuId, devEui);
}

bool KeyLedger::confirmLabelled(const QString& mcuId, const QString& devEui)
{
    return advance(QStringLiteral("UPDATE records SET state = 'labelled', labelled_at = ? "
                                  "WHERE mcu_id = ? AND dev_eui = ? "
                                  "AND state IN ('programmed', 'labelled')"),
                   mcuId, devEui);
}

// A record already further on (a device seen before) stays as it is; one no
// longer bound to the device is an error worth the operator's attention.
bool KeyLedger::advance(const QString& sql, const QString& mcuId, const QString& devEui)
{
    const std::optional<LedgerRows> changed = connection.run(sql, {now(), mcuId, devEui});
    if (!changed)
        return false;
    if (changed->affected == 1)
        return true;
    const std::optional<LedgerRows> bound =
        connection.run(QStringLiteral("SELECT state FROM records WHERE mcu_id = ? AND dev_eui = ?"),
                       {mcuId, devEui});
    if (!bound)
        return false;
    if (bound->isEmpty())
        return connection.fail(
            QStringLiteral("DevEUI %1 is no longer assigned to device %2").arg(devEui, mcuId));
    return bound->first().at(0).toString() != QLatin1String("assigned") ||
           connection.fail(
               QStringLiteral("the key write of DevEUI %1 was never confirmed").arg(devEui));
}

bool KeyLedger::recordRun(const LedgerRun& run)
{
    if (!connection.beginWrite())
        return false;
    if (!LedgerJournal::append(connection, run)) {
        connection.rollback();
        return false;
    }
    return connection.commit();
}

ImportOutcome KeyLedger::import(const QList<ImportRecord>& records, const QString& file,
                                const QByteArray& fileSha256)
{
    ImportOutcome outcome;
    const QString at = now();
    std::optional<LedgerRows> pool;
    if (connection.beginWrite())
        pool = connection.run(QStringLiteral("INSERT INTO pools (file, file_sha256, imported_at) "
                                             "VALUES (?, ?, ?) RETURNING id"),
                              {file, QString::fromLatin1(fileSha256.toHex()), at});
    if (!pool || pool->isEmpty()) {
        outcome.problems.append(connection.error());
        connection.rollback();
        return outcome;
    }
    for (const ImportRecord& record : records) {
        const std::optional<QString> problem = importRecord(record, pool->first().at(0), at);
        if (!problem) {
            ++outcome.added;
        } else if (problem->isEmpty()) {
            ++outcome.alreadyThere;
        } else {
            outcome.problems.append(*problem);
            if (!connection.error().isEmpty())
                break; // the transaction is spoilt: nothing after this could be stored
        }
    }
    // A file that brings nothing new leaves no empty pool behind.
    if (!outcome.problems.isEmpty() || outcome.added == 0) {
        connection.rollback();
        outcome.imported = outcome.problems.isEmpty();
        outcome.added = 0;
        return outcome;
    }
    outcome.imported = connection.commit();
    if (!outcome.imported)
        outcome.problems.append(connection.error());
    return outcome;
}

std::optional<QString> KeyLedger::importRecord(const ImportRecord& record, const QVariant& pool,
                                               const QString& at)
{
    const bool used = !record.mcuId.isEmpty();
    const QVariant usedAt = used ? QVariant(at) : QVariant();
    connection.clearError();
    const std::optional<LedgerRows> added = connection.run(
        QStringLiteral("INSERT INTO records (dev_eui, app_eui, app_key, pool_id, state, mcu_id, "
                       "station, assigned_at, programmed_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT (dev_eui) DO NOTHING"),
        {record.keys.devEui, record.keys.appEui, record.keys.appKey, pool,
         used ? QStringLiteral("programmed") : QStringLiteral("available"),
         used ? QVariant(record.mcuId) : QVariant(),
         used ? QVariant(QStringLiteral("import")) : QVariant(), usedAt, usedAt});
    const QString line = QStringLiteral("line %1: ").arg(record.line);
    if (!added)
        return line +
               (connection.lastWasConflict()
                    ? QStringLiteral("device %1 has another record in the ledger").arg(record.mcuId)
                    : connection.error());
    if (added->affected == 1)
        return std::nullopt;
    const std::optional<LedgerRows> existing = connection.run(
        QStringLiteral("SELECT app_eui, app_key, mcu_id FROM records WHERE dev_eui = ?"),
        {record.keys.devEui});
    if (!existing || existing->isEmpty())
        return line + connection.error();
    const QVariantList& row = existing->first();
    if (row.at(0).toString() != record.keys.appEui || row.at(1).toString() != record.keys.appKey)
        return line +
               QStringLiteral("DevEUI %1 is in the ledger with other keys").arg(record.keys.devEui);
    if (used && row.at(2).toString() != record.mcuId)
        return line + QStringLiteral("DevEUI %1 is in the ledger for another device")
                          .arg(record.keys.devEui);
    return QString();
}

std::optional<QList<PoolStatus>> KeyLedger::status()
{
    const std::optional<LedgerRows> rows = connection.run(QStringLiteral(
        "SELECT p.id, p.file, p.imported_at, r.state, COUNT(*) FROM records r "
        "JOIN pools p ON p.id = r.pool_id GROUP BY p.id, p.file, p.imported_at, r.state "
        "ORDER BY p.id"));
    if (!rows)
        return std::nullopt;
    QList<PoolStatus> pools;
    for (const QVariantList& row : rows->rows) {
        if (pools.isEmpty() || pools.last().pool != row.at(0).toLongLong()) {
            PoolStatus pool;
            pool.pool = row.at(0).toLongLong();
            pool.file = row.at(1).toString();
            pool.importedAt = row.at(2).toString();
            pools.append(pool);
        }
        PoolStatus& pool = pools.last();
        const QString state = row.at(3).toString();
        const qint64 count = row.at(4).toLongLong();
        if (state == QLatin1String("available"))
            pool.available = count;
        else if (state == QLatin1String("assigned"))
            pool.assigned = count;
        else if (state == QLatin1String("programmed"))
            pool.programmed = count;
        else if (state == QLatin1String("labelled"))
            pool.labelled = count;
        else
            pool.released = count;
    }
    return pools;
}

std::optional<qint64> KeyLedger::keysLeft()
{
    const std::optional<LedgerRows> rows =
        connection.run(QStringLiteral("SELECT COUNT(*) FROM records WHERE mcu_id IS NULL"));
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return rows->first().at(0).toLongLong();
}

ReleaseOutcome KeyLedger::release(const QString& mcuId)
{
    ReleaseOutcome outcome;
    auto failed = [&] {
        outcome.status = ReleaseOutcome::Failed;
        outcome.detail = connection.error();
        connection.rollback();
        return outcome;
    };
    if (!connection.beginWrite())
        return failed();
    const std::optional<LedgerRows> record =
        connection.run(QStringLiteral("SELECT id, dev_eui, state FROM records WHERE mcu_id = ?") +
                           connection.forUpdate(),
                       {mcuId});
    const std::optional<LedgerRows> passedRuns = connection.run(
        QStringLiteral("SELECT COUNT(*) FROM runs WHERE mcu_id = ? AND verdict = 'passed'"),
        {mcuId});
    if (!record || !passedRuns)
        return failed();
    if (record->isEmpty()) {
        outcome.status = ReleaseOutcome::NotBound;
        connection.rollback();
        return outcome;
    }
    outcome.devEui = record->first().at(1).toString();
    if (record->first().at(2).toString() != QLatin1String("assigned") ||
        passedRuns->first().at(0).toLongLong() > 0) {
        outcome.status = ReleaseOutcome::Passed;
        connection.rollback();
        return outcome;
    }
    const std::optional<LedgerRows> released = connection.run(
        QStringLiteral("UPDATE records SET state = 'released', mcu_id = NULL, released_at = ? "
                       "WHERE id = ?"),
        {now(), record->first().at(0)});
    LedgerRun run;
    run.time = QDateTime::currentDateTimeUtc();
    run.station = station;
    run.mcuId = mcuId;
    run.devEui = outcome.devEui;
    run.verdict = QStringLiteral("released");
    if (!released || !LedgerJournal::append(connection, run) || !connection.commit())
        return failed();
    outcome.status = ReleaseOutcome::Released;
    return outcome;
}

std::optional<QList<ProgrammedRecord>> KeyLedger::programmed(const QDateTime& since)
{
    const std::optional<LedgerRows> rows = connection.run(
        QStringLiteral("SELECT dev_eui, app_eui, app_key, mcu_id, station, programmed_at "
                       "FROM records WHERE programmed_at IS NOT NULL AND programmed_at >= ? "
                       "AND state IN ('programmed', 'labelled') ORDER BY programmed_at, id"),
        {since.isValid() ? ledgerTimestamp(since) : QStringLiteral("0")});
    if (!rows)
        return std::nullopt;
    QList<ProgrammedRecord> records;
    records.reserve(rows->rows.size());
    for (const QVariantList& row : rows->rows)
        records.append({row.at(0).toString(), row.at(1).toString(), row.at(2).toString(),
                        row.at(3).toString(), row.at(4).toString(), row.at(5).toString()});
    return records;
}

JournalCheck KeyLedger::verify()
{
    return LedgerJournal::verify(connection);
}
