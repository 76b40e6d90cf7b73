#include "tests/support/PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVersionNumber>
#include <unistd.h>

namespace {

constexpr uid_t NobodyId = 65534;
const QString User = QStringLiteral("quelt");

// The newest server of Debian's postgresql packages.
QString serverBinDir()
{
    QString best;
    QVersionNumber bestVersion;
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    for (const QString& version : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QVersionNumber number = QVersionNumber::fromString(version);
        if (QFile::exists(root.filePath(version + QStringLiteral("/bin/initdb"))) &&
            number > bestVersion) {
            best = root.filePath(version + QStringLiteral("/bin"));
            bestVersion = number;
        }
    }
    return best;
}

// The server listens on no TCP port at all: the port only names its socket
// in the private folder, so any port is free there.
int socketPort()
{
    return int(QRandomGenerator::global()->bounded(20000, 60000));
}

bool giveToNobody(const QString& path)
{
    return ::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId) == 0;
}

} // namespace

PostgresServer::PostgresServer() : PostgresServer(Options()) {}

PostgresServer::PostgresServer(const Options& options)
{
    running = start(options);
}

PostgresServer::~PostgresServer()
{
    if (running)
        runAsOwner(binDir + QStringLiteral("/pg_ctl"),
                   {QStringLiteral("-D"), dir.filePath(QStringLiteral("data")),
                    QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
                    QStringLiteral("stop")});
}

bool PostgresServer::start(const Options& options)
{
    binDir = serverBinDir();
    if (binDir.isEmpty()) {
        failure = QStringLiteral("no PostgreSQL server under /usr/lib/postgresql: install the "
                                 "Debian package postgresql");
        return false;
    }
    if (!dir.isValid()) {
        failure = QStringLiteral("no temporary folder: ") + dir.errorString();
        return false;
    }
    asNobody = ::geteuid() == 0;
    socketDir = dir.filePath(QStringLiteral("socket"));
    const QString passwordFile = dir.filePath(QStringLiteral("password"));
    const QByteArray password = QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    QFile file(passwordFile);
    if (!QDir().mkpath(socketDir) || !file.open(QIODevice::WriteOnly) ||
        file.write(password + '\n') <= 0) {
        failure = QStringLiteral("cannot prepare ") + dir.path();
        return false;
    }
    file.close();
    if (asNobody &&
        !(giveToNobody(dir.path()) && giveToNobody(socketDir) && giveToNobody(passwordFile))) {
        failure = QStringLiteral("cannot give %1 to nobody").arg(dir.path());
        return false;
    }
    const QString data = dir.filePath(QStringLiteral("data"));
    if (!runAsOwner(binDir + QStringLiteral("/initdb"),
                    {QStringLiteral("-D"), data, QStringLiteral("-U"), User,
                     QStringLiteral("--pwfile"), passwordFile, QStringLiteral("--auth"),
                     QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                     QStringLiteral("--locale"), QStringLiteral("C"), QStringLiteral("--no-sync")}))
        return false;
    QFile::remove(passwordFile);
    port = socketPort();
    QString settings =
        QStringLiteral("-k %1 -p %2 -c listen_addresses=''").arg(socketDir).arg(port);
    if (!options.durable)
        settings += QStringLiteral(" -c fsync=off -c full_page_writes=off");
    if (!runAsOwner(binDir + QStringLiteral("/pg_ctl"),
                    {QStringLiteral("-D"), data, QStringLiteral("-l"),
                     dir.filePath(QStringLiteral("server.log")), QStringLiteral("-o"), settings,
                     QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                     QStringLiteral("start")})) {
        QFile log(dir.filePath(QStringLiteral("server.log")));
        if (log.open(QIODevice::ReadOnly))
            failure += QString::fromLocal8Bit(log.readAll());
        return false;
    }
    // Every connection of this process and of the programs it starts finds
    // the password here, as a station's would.
    qputenv("PGPASSWORD", password);
    return true;
}

bool PostgresServer::runAsOwner(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (asNobody)
        process.start(QStringLiteral("setpriv"),
                      QStringList{QStringLiteral("--reuid=%1").arg(NobodyId),
                                  QStringLiteral("--regid=%1").arg(NobodyId),
                                  QStringLiteral("--clear-groups"), program} +
                          args);
    else
        process.start(program, args);
    if (!process.waitForFinished(90000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        failure =
            QStringLiteral("%1 failed: %2 %3")
                .arg(program, process.errorString(), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

QString PostgresServer::url(const QString& database, const QString& user) const
{
    // Put together, not through arg(): the encoded folder holds "%2F".
    return QStringLiteral("postgresql://") + (user.isEmpty() ? User : user) + QLatin1Char('@') +
           QString::fromLatin1(QUrl::toPercentEncoding(socketDir)) + QLatin1Char(':') +
           QString::number(port) + QLatin1Char('/') + database;
}

QString PostgresServer::createDatabase(const QString& name)
{
    const bool made =
        runSql(QStringLiteral("postgres"), {QStringLiteral("CREATE DATABASE \"%1\"").arg(name)});
    return made ? url(name) : QString();
}

bool PostgresServer::runSql(const QString& database, const QStringList& statements)
{
    static int made = 0;
    const QString connection = QStringLiteral("quelt-test-admin-%1").arg(++made);
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(socketDir);
        db.setPort(port);
        db.setUserName(User);
        db.setDatabaseName(database);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery query(db);
            done = true;
            for (const QString& statement : statements) {
                if (!query.exec(statement)) {
                    failure = query.lastError().text();
                    done = false;
                    break;
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return done;
}

QByteArray PostgresServer::dump(const QString& database)
{
    QProcess process;
    process.start(binDir + QStringLiteral("/pg_dump"),
                  {QStringLiteral("--host"), socketDir, QStringLiteral("--port"),
                   QString::number(port), QStringLiteral("--username"), User, database});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        failure = QString::fromLocal8Bit(process.readAllStandardError());
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

QByteArray PostgresServer::log() const
{
    QFile file(dir.filePath(QStringLiteral("server.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
