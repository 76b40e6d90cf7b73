#include "production/ledger/KeyLedger.h"

#include "production/ledger/KekFile.h"
#include "production/ledger/LedgerCrypto.h"
#include "production/ledger/LedgerImportFile.h"
#include "production/ledger/LedgerTime.h"
#include "production/ledger/LedgerUrl.h"

#include <functional>

namespace {

QString now()
{
    return ledgerTimestamp(QDateTime::currentDateTimeUtc());
}

QString sealCommand()
{
    return QStringLiteral("quelt-cli ledger seal --kek FILE --ledger URL");
}

// The clear AppKey of a record from its DevEUI and its stored key; nullopt: it does not open.
using KeyOf = std::function<std::optional<QString>(const QString&, const QString&)>;

// Inside the caller's transaction: every record's key sealed under `to`.
// Only the keys are read and written, row by row.
bool sealEvery(LedgerConnection& connection, const LedgerSecrets& to, const KeyOf& keyOf)
{
    const std::optional<LedgerRows> records =
        connection.run(QStringLiteral("SELECT id, dev_eui, sealed_key FROM records"));
    if (!records)
        return false;
    for (const QVariantList& row : records->rows) {
        const QString devEui = row.at(1).toString();
        const std::optional<QString> appKey = keyOf(devEui, row.at(2).toString());
        const QString sealedKey = appKey ? SealedKey::seal(to, devEui, *appKey) : QString();
        if (sealedKey.isEmpty() ||
            !connection.run(QStringLiteral("UPDATE records SET sealed_key = ? WHERE id = ?"),
                            {sealedKey, row.at(0)}))
            return false;
    }
    return true;
}

} // namespace

KeyLedger::KeyLedger(QString stationName) : station(std::move(stationName)) {}

bool KeyLedger::refuse(Problem kind, const QString& what)
{
    lastProblem = kind;
    return connection.fail(what);
}

bool KeyLedger::open(const LedgerUrl& url, const KekFile* kek)
{
    lastProblem = Problem::None;
    if (!connection.open(url, false))
        return refuse(Problem::Unreachable, connection.error());
    return readSchema(url, kek);
}

bool KeyLedger::readSchema(const LedgerUrl& url, const KekFile* kek)
{
    const std::optional<int> version = LedgerSchema::version(connection);
    if (!version)
        return refuse(Problem::Unreachable, connection.error());
    schemaVersion = *version;
    if (schemaVersion == 0)
        return refuse(Problem::Unreachable, LedgerSchema::missingText(url));
    if (schemaVersion > LedgerSchema::CurrentVersion)
        return refuse(Problem::Refused, QStringLiteral("the ledger has schema version %1, newer "
                                                       "than this program's %2")
                                            .arg(schemaVersion)
                                            .arg(LedgerSchema::CurrentVersion));
    return !kek || readSecrets(*kek);
}

// A clear ledger gets its id when it is sealed; until then the KEK is only kept.
bool KeyLedger::readSecrets(const KekFile& kek)
{
    kekPath = kek.path;
    if (!isSealed()) {
        secrets = LedgerSecrets{kek.key, QString(), QByteArray()};
        return true;
    }
    const std::optional<LedgerRows> meta = connection.run(
        QStringLiteral("SELECT ledger_id, kek_id, journal_origin FROM ledger_meta WHERE id = 1"));
    if (!meta || meta->isEmpty())
        return refuse(Problem::Unreachable,
                      meta ? QStringLiteral("the ledger's id is missing") : connection.error());
    if (meta->first().at(1).toString() != KekFile::keyId(kek.key))
        return refuse(
            Problem::WrongKek,
            QStringLiteral("the key-encryption key %1 does not open this ledger").arg(kek.path));
    secrets = LedgerSecrets::derive(kek.key, meta->first().at(0).toString());
    journalOrigin = meta->first().at(2).toString();
    if (!secrets)
        return refuse(Problem::Unreachable, QStringLiteral("the journal key cannot be derived"));
    return true;
}

bool KeyLedger::create(const LedgerUrl& url, const KekFile& kek)
{
    lastProblem = Problem::None;
    if (!connection.open(url, true))
        return refuse(Problem::Unreachable, connection.error());
    const QByteArray id = LedgerCrypto::randomBytes(16);
    if (id.isEmpty())
        return refuse(Problem::Unreachable, QStringLiteral("the system's random source failed"));
    if (!connection.beginWrite())
        return refuse(Problem::Unreachable, connection.error());
    const std::optional<int> version = LedgerSchema::version(connection);
    if (version && *version == 0) {
        if (!LedgerSchema::create(connection, QString::fromLatin1(id.toHex()),
                                  KekFile::keyId(kek.key)) ||
            !connection.commit()) {
            connection.rollback();
            return refuse(Problem::Unreachable, connection.error());
        }
    } else {
        connection.rollback();
    }
    return readSchema(url, &kek);
}

LedgerJournal::Chain KeyLedger::chain() const
{
    if (!isSealed() || !secrets)
        return {};
    return {secrets->journalKey, journalOrigin};
}

bool KeyLedger::writable()
{
    if (!isSealed())
        return refuse(Problem::NotSealed,
                      QStringLiteral("the ledger keeps its keys in the clear: nothing is taken "
                                     "from it or written to it until it is sealed with %1")
                          .arg(sealCommand()));
    if (!secrets)
        return refuse(Problem::Refused,
                      QStringLiteral("the ledger's key-encryption key is needed (--kek FILE)"));
    return true;
}

std::optional<QString> KeyLedger::openKey(const QString& devEui, const QString& sealedKey)
{
    const SealedKey::Opened opened = SealedKey::open(*secrets, devEui, sealedKey);
    if (opened.appKey.isEmpty()) {
        refuse(Problem::Refused, opened.problem);
        return std::nullopt;
    }
    return opened.appKey;
}

bool KeyLedger::seal()
{
    if (isSealed())
        return refuse(Problem::Refused, QStringLiteral("the ledger is sealed already"));
    if (!secrets)
        return refuse(Problem::Refused,
                      QStringLiteral("the ledger's key-encryption key is needed (--kek FILE)"));
    const QByteArray id = LedgerCrypto::randomBytes(16);
    const std::optional<LedgerSecrets> sealing =
        id.isEmpty() ? std::nullopt
                     : LedgerSecrets::derive(secrets->kek, QString::fromLatin1(id.toHex()));
    if (!sealing)
        return refuse(Problem::Unreachable, QStringLiteral("the system's random source failed"));
    if (!connection.isPostgreSql())
        connection.runPlain(QStringLiteral("PRAGMA secure_delete = ON"));
    auto failed = [this] {
        connection.rollback();
        return refuse(lastProblem == Problem::None ? Problem::Unreachable : lastProblem,
                      connection.error());
    };
    if (!connection.beginWrite())
        return failed();
    // The version is read again inside the transaction: another seal may have run meanwhile.
    const std::optional<int> version = LedgerSchema::version(connection);
    const std::optional<LedgerRows> head = connection.run(
        QStringLiteral("SELECT last_hash FROM journal_head WHERE id = 1") + connection.forUpdate());
    if (!version || !head || head->isEmpty())
        return failed();
    if (*version != LedgerSchema::ClearVersion) {
        connection.fail(QStringLiteral("the ledger is sealed already"));
        lastProblem = Problem::Refused;
        return failed();
    }
    const QString oldHead = head->first().at(0).toString();
    const LedgerJournal::Chain sealedChain{sealing->journalKey, oldHead};
    if (!LedgerSchema::upgradeClear(connection, sealing->ledgerId, KekFile::keyId(sealing->kek),
                                    oldHead) ||
        !LedgerJournal::relink(connection, {}, sealedChain) ||
        !sealEvery(connection, *sealing,
                   [](const QString&, const QString& clear) { return clear; }) ||
        !connection.commit())
        return failed();
    schemaVersion = LedgerSchema::CurrentVersion;
    secrets = sealing;
    journalOrigin = oldHead;
    // The clear keys' old pages are overwritten (secure_delete) and the
    // write-ahead log that held them emptied.
    if (!connection.isPostgreSql())
        connection.runPlain(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}

bool KeyLedger::rekey(const KekFile& newKek)
{
    if (!writable())
        return false;
    const std::optional<LedgerSecrets> next = LedgerSecrets::derive(newKek.key, secrets->ledgerId);
    if (!next)
        return refuse(Problem::Unreachable, QStringLiteral("the journal key cannot be derived"));
    auto failed = [this] {
        connection.rollback();
        return refuse(lastProblem == Problem::None ? Problem::Unreachable : lastProblem,
                      connection.error());
    };
    lastProblem = Problem::None;
    if (!connection.beginWrite())
        return failed();
    const std::optional<LedgerRows> meta = connection.run(
        QStringLiteral("UPDATE ledger_meta SET kek_id = ? WHERE id = 1 AND kek_id = ?"),
        {KekFile::keyId(next->kek), KekFile::keyId(secrets->kek)});
    if (!meta)
        return failed();
    if (meta->affected != 1) {
        connection.fail(QStringLiteral("the ledger was sealed again meanwhile"));
        return failed();
    }
    const KeyOf opened = [this](const QString& devEui, const QString& stored) {
        return openKey(devEui, stored);
    };
    if (!LedgerJournal::relink(connection, chain(), {next->journalKey, journalOrigin}) ||
        !sealEvery(connection, *next, opened) || !connection.commit())
        return failed();
    secrets = next;
    kekPath = newKek.path;
    return true;
}

KeyTaking KeyLedger::take(const QString& mcuId)
{
    if (!writable())
        return failure();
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
                       "RETURNING dev_eui, app_eui, sealed_key")
            .arg(connection.skipLocked()),
        {mcuId, station, now()});
    if (bound && !bound->isEmpty())
        return keysOf(bound->first(), KeyTaking::Taken, taking);
    if (!bound && !connection.lastWasConflict())
        return Attempt::Failed;
    const std::optional<LedgerRows> own = connection.run(
        QStringLiteral("SELECT dev_eui, app_eui, sealed_key FROM records WHERE mcu_id = ?"),
        {mcuId});
    if (!own)
        return Attempt::Failed;
    if (!own->isEmpty())
        return keysOf(own->first(), KeyTaking::Reused, taking);
    // A conflict whose record has gone again (released meanwhile) is tried once more.
    if (!bound)
        return Attempt::Conflict;
    taking->status = KeyTaking::Exhausted;
    return Attempt::Done;
}

// A key that does not open is never handed out: the record stays bound to
// the device (release gives it back) and the station stops.
KeyLedger::Attempt KeyLedger::keysOf(const QVariantList& row, KeyTaking::Status status,
                                     KeyTaking* taking)
{
    const QString devEui = row.at(0).toString();
    const std::optional<QString> appKey = openKey(devEui, row.at(2).toString());
    if (!appKey)
        return Attempt::Failed;
    taking->status = status;
    taking->keys = {devEui, row.at(1).toString(), *appKey};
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
    if (!writable())
        return false;
    return advance(QStringLiteral("UPDATE records SET state = 'programmed', programmed_at = ? "
                                  "WHERE mcu_id = ? AND dev_eui = ? AND state = 'assigned'"),
                   mcuId, devEui);
}

bool KeyLedger::confirmLabelled(const QString& mcuId, const QString& devEui)
{
    if (!writable())
        return false;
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
    if (!writable() || !connection.beginWrite())
        return false;
    if (!LedgerJournal::append(connection, run, chain())) {
        connection.rollback();
        return false;
    }
    return connection.commit();
}

ImportOutcome KeyLedger::import(const QList<ImportRecord>& records, const QString& file,
                                const QByteArray& fileSha256)
{
    ImportOutcome outcome;
    if (!writable()) {
        outcome.problems.append(connection.error());
        return outcome;
    }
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
    const QString line = QStringLiteral("line %1: ").arg(record.line);
    connection.clearError();
    const QString sealedKey = SealedKey::seal(*secrets, record.keys.devEui, record.keys.appKey);
    if (sealedKey.isEmpty())
        return line +
               QStringLiteral("the key of DevEUI %1 could not be sealed").arg(record.keys.devEui);
    // A key handed out to a device that never passed is only assigned, so
    // that it can be released.
    const QString state = !used                ? QStringLiteral("available")
                          : record.neverPassed ? QStringLiteral("assigned")
                                               : QStringLiteral("programmed");
    const std::optional<LedgerRows> added = connection.run(
        QStringLiteral("INSERT INTO records (dev_eui, app_eui, sealed_key, pool_id, state, "
                       "mcu_id, station, assigned_at, programmed_at) VALUES (?, ?, ?, ?, ?, ?, ?, "
                       "?, ?) ON CONFLICT (dev_eui) DO NOTHING"),
        {record.keys.devEui, record.keys.appEui, sealedKey, pool, state,
         used ? QVariant(record.mcuId) : QVariant(),
         used ? QVariant(QStringLiteral("import")) : QVariant(), usedAt,
         used && !record.neverPassed ? usedAt : QVariant()});
    if (!added)
        return line +
               (connection.lastWasConflict()
                    ? QStringLiteral("device %1 has another record in the ledger").arg(record.mcuId)
                    : connection.error());
    if (added->affected == 1)
        return std::nullopt;
    const std::optional<LedgerRows> existing = connection.run(
        QStringLiteral("SELECT app_eui, sealed_key, mcu_id FROM records WHERE dev_eui = ?"),
        {record.keys.devEui});
    if (!existing || existing->isEmpty())
        return line + connection.error();
    const QVariantList& row = existing->first();
    const std::optional<QString> appKey = openKey(record.keys.devEui, row.at(1).toString());
    if (!appKey)
        return line + connection.error();
    if (row.at(0).toString() != record.keys.appEui ||
        !LedgerCrypto::sameBytes(appKey->toLatin1(), record.keys.appKey.toLatin1()))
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

std::optional<QVector<LedgerRun>> KeyLedger::journal()
{
    return LedgerJournal::rows(connection, isSealed());
}

std::optional<QVector<PoolUse>> KeyLedger::poolUse(const QDateTime& from, const QDateTime& to)
{
    // A record handed back to the pool is left again, not taken.
    const std::optional<LedgerRows> rows =
        connection.run(QStringLiteral("SELECT p.id, p.file, "
                                      "SUM(CASE WHEN r.mcu_id IS NULL THEN 1 ELSE 0 END), "
                                      "SUM(CASE WHEN r.mcu_id IS NOT NULL AND r.assigned_at >= ? "
                                      "AND r.assigned_at < ? THEN 1 ELSE 0 END) "
                                      "FROM pools p LEFT JOIN records r ON r.pool_id = p.id "
                                      "GROUP BY p.id, p.file ORDER BY p.id"),
                       {ledgerTimestamp(from), ledgerTimestamp(to)});
    if (!rows)
        return std::nullopt;
    QVector<PoolUse> pools;
    for (const QVariantList& row : rows->rows)
        pools.append({row.at(0).toLongLong(), row.at(1).toString(), row.at(2).toLongLong(),
                      row.at(3).toLongLong()});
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
    if (!writable()) {
        outcome.detail = connection.error();
        return outcome;
    }
    if (!connection.beginWrite())
        return failed();
    const std::optional<LedgerRows> record =
        connection.run(QStringLiteral("SELECT id, dev_eui, state FROM records WHERE mcu_id = ?") +
                           connection.forUpdate(),
                       {mcuId});
    // Each statement is checked before the next: after a failure PostgreSQL
    // answers only "transaction aborted", which would hide the reason.
    if (!record)
        return failed();
    const std::optional<LedgerRows> passedRuns = connection.run(
        QStringLiteral("SELECT COUNT(*) FROM runs WHERE mcu_id = ? AND verdict = 'passed'"),
        {mcuId});
    if (!passedRuns)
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
    if (!released || !LedgerJournal::append(connection, run, chain()) || !connection.commit())
        return failed();
    outcome.status = ReleaseOutcome::Released;
    return outcome;
}

std::optional<QList<ProgrammedRecord>> KeyLedger::programmed(const QDateTime& since, bool withKeys)
{
    if (withKeys && !writable())
        return std::nullopt;
    // A clear ledger's key column is never read: its keys leave only once sealed.
    const std::optional<LedgerRows> rows = connection.run(
        QStringLiteral("SELECT dev_eui, app_eui, %1, mcu_id, station, programmed_at "
                       "FROM records WHERE programmed_at IS NOT NULL AND programmed_at >= ? "
                       "AND state IN ('programmed', 'labelled') ORDER BY programmed_at, id")
            .arg(withKeys ? QStringLiteral("sealed_key") : QStringLiteral("NULL")),
        {since.isValid() ? ledgerTimestamp(since) : QStringLiteral("0")});
    if (!rows)
        return std::nullopt;
    QList<ProgrammedRecord> records;
    records.reserve(rows->rows.size());
    for (const QVariantList& row : rows->rows) {
        ProgrammedRecord record{row.at(0).toString(), row.at(1).toString(), QString(),
                                row.at(3).toString(), row.at(4).toString(), row.at(5).toString()};
        if (withKeys) {
            const std::optional<QString> appKey = openKey(record.devEui, row.at(2).toString());
            if (!appKey)
                return std::nullopt;
            record.appKey = *appKey;
        }
        records.append(record);
    }
    return records;
}

std::optional<QHash<QString, int>> KeyLedger::deviceModels()
{
    const std::optional<LedgerRows> rows = connection.run(
        QStringLiteral("SELECT dev_eui, model FROM runs WHERE dev_eui <> '' ORDER BY seq"));
    if (!rows)
        return std::nullopt;
    QHash<QString, int> models;
    for (const QVariantList& row : rows->rows)
        models.insert(row.at(0).toString(), row.at(1).toInt());
    return models;
}

JournalCheck KeyLedger::verify()
{
    if (isSealed() && !secrets) {
        JournalCheck refused;
        refused.status = JournalCheck::Unreadable;
        refused.detail = QStringLiteral("the ledger's key-encryption key is needed (--kek FILE)");
        return refused;
    }
    return LedgerJournal::verify(connection, chain());
}
