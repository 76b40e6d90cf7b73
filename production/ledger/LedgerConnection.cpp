#include "production/ledger/LedgerConnection.h"

#include "production/ledger/LedgerSchema.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("quelt-ledger-%1").arg(counter.fetchAndAddRelaxed(1));
}

// PostgreSQL names a unique constraint by SQLSTATE 23505; SQLite reports
// every constraint as 19 and says which in its text.
bool isUniqueViolation(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    // SQLite reports the primary code 19 (a constraint) through Qt 5's driver and
    // the extended 2067 (a unique constraint) through Qt 6's.
    const bool sqliteConstraint = code == QLatin1String("19") || code == QLatin1String("2067");
    return code == QLatin1String("23505") ||
           (sqliteConstraint &&
            error.databaseText().startsWith(QLatin1String("UNIQUE constraint failed")));
}

// SQLite makes its -wal, -shm and -journal files with the mode of the
// database file, so a file made owner-only keeps all of them so.
bool createOwnerOnly(const QString& path, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0 && errno == EEXIST)
        return true;
    if (fd < 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        *error = QStringLiteral("cannot make the ledger %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// The ledger's files that group or others may read, with their modes.
QString readableByOthers(const QString& database)
{
    QStringList named;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString path = database + QLatin1String(suffix);
        struct stat info = {};
        if (::stat(QFile::encodeName(path).constData(), &info) == 0 &&
            (info.st_mode & (S_IRWXG | S_IRWXO)))
            named.append(QStringLiteral("%1 (mode %2)")
                             .arg(path)
                             .arg(uint(info.st_mode & 07777), 4, 8, QLatin1Char('0')));
    }
    if (named.isEmpty())
        return QString();
    return QStringLiteral("others may read the ledger's files: %1; make them readable by their "
                          "owner only (chmod 600)")
        .arg(named.join(QStringLiteral(", ")));
}

} // namespace

LedgerConnection::LedgerConnection() : connectionName(nextConnectionName()) {}

LedgerConnection::~LedgerConnection()
{
    prepared.clear();
    if (db.isValid())
        db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

bool LedgerConnection::open(const LedgerUrl& url, bool mayCreate)
{
    postgreSql = url.kind == LedgerUrl::PostgreSql;
    const QString driver = postgreSql ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    if (!QSqlDatabase::isDriverAvailable(driver))
        return fail(QStringLiteral("the Qt SQL driver %1 is not installed").arg(driver));
    if (!postgreSql && !mayCreate && !QFileInfo::exists(url.database))
        return fail(LedgerSchema::missingText(url));
    QString error;
    if (!postgreSql && mayCreate && !createOwnerOnly(url.database, &error))
        return fail(error);
    fileWarning = postgreSql ? QString() : readableByOthers(url.database);
    db = QSqlDatabase::addDatabase(driver, connectionName);
    db.setDatabaseName(url.database);
    if (postgreSql) {
        db.setHostName(url.host);
        db.setPort(url.port);
        if (!url.user.isEmpty())
            db.setUserName(url.user);
        // No password is set: libpq takes it from PGPASSWORD or ~/.pgpass itself.
        db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(PostgreSqlConnectTimeoutS));
    } else {
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyTimeoutMs));
    }
    if (!db.open())
        return fail(QStringLiteral("cannot open the ledger %1: %2")
                        .arg(url.display(), db.lastError().text()));
    // PostgreSQL: the schema's "already exists" notices are no news.
    if (postgreSql)
        return runPlain(QStringLiteral("SET client_min_messages = warning"));
    // SQLite: readers do not block the one writer, and a power cut loses no commit.
    return runPlain(QStringLiteral("PRAGMA journal_mode=WAL")) &&
           runPlain(QStringLiteral("PRAGMA synchronous=FULL")) &&
           runPlain(QStringLiteral("PRAGMA foreign_keys=ON"));
}

bool LedgerConnection::beginWrite()
{
    return runPlain(postgreSql ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

bool LedgerConnection::commit()
{
    return runPlain(QStringLiteral("COMMIT"));
}

void LedgerConnection::rollback()
{
    const QString kept = lastError;
    const bool keptConflict = conflict;
    runPlain(QStringLiteral("ROLLBACK"));
    lastError = kept;
    conflict = keptConflict;
}

std::optional<LedgerRows> LedgerConnection::runWrite(const QString& sql, const QVariantList& values)
{
    if (postgreSql)
        return run(sql, values);
    if (!beginWrite())
        return std::nullopt;
    std::optional<LedgerRows> result = run(sql, values);
    if (!result) {
        rollback();
        return std::nullopt;
    }
    if (!commit())
        return std::nullopt;
    return result;
}

std::optional<LedgerRows> LedgerConnection::run(const QString& sql, const QVariantList& values)
{
    auto cached = prepared.find(sql);
    if (cached == prepared.end()) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            conflict = false;
            fail(query.lastError().text());
            return std::nullopt;
        }
        cached = prepared.insert(sql, query);
    }
    QSqlQuery& query = cached.value();
    for (int index = 0; index < values.size(); ++index)
        query.bindValue(index, values.at(index));
    if (!query.exec()) {
        conflict = isUniqueViolation(query.lastError());
        fail(query.lastError().text());
        query.finish();
        return std::nullopt;
    }
    conflict = false;
    LedgerRows result;
    result.affected = query.numRowsAffected();
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.append(query.value(column));
        result.rows.append(row);
    }
    // A statement left open would keep SQLite's read lock past COMMIT.
    query.finish();
    return result;
}

bool LedgerConnection::runPlain(const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        conflict = isUniqueViolation(query.lastError());
        return fail(query.lastError().text());
    }
    conflict = false;
    return true;
}

std::optional<bool> LedgerConnection::hasTable(const QString& name)
{
    const std::optional<LedgerRows> rows =
        postgreSql ? run(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {name})
                   : run(QStringLiteral("SELECT COUNT(*) > 0 FROM sqlite_master WHERE "
                                        "type = 'table' AND name = ?"),
                         {name});
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return rows->first().at(0).toBool();
}

QString LedgerConnection::skipLocked() const
{
    return postgreSql ? QStringLiteral(" FOR UPDATE SKIP LOCKED") : QString();
}

QString LedgerConnection::forUpdate() const
{
    return postgreSql ? QStringLiteral(" FOR UPDATE") : QString();
}

bool LedgerConnection::fail(const QString& what)
{
    // A database quotes a failing row whole, AppKey included; what reaches a
    // pane or a log shows its last four digits only.
    static const QRegularExpression appKey(QStringLiteral("\\b[0-9A-Fa-f]{28}([0-9A-Fa-f]{4})\\b"));
    lastError = what.trimmed();
    lastError.replace(appKey, QStringLiteral("****************************\\1"));
    return false;
}
