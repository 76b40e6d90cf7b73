#pragma once

#include <QString>
#include <QTemporaryDir>

// A PostgreSQL server of the test's own: a fresh cluster in a temporary
// folder, listening only on a socket in that folder (no TCP), with a
// password for its one user that this process puts in PGPASSWORD. The
// server refuses to run as root, so under root the cluster belongs to
// `nobody`. Stopped and removed with the object; never the machine's cluster.
class PostgresServer
{
public:
    struct Options
    {
        bool durable = false; // fsync on: for benchmarks; tests skip it for speed
    };

    PostgresServer();
    explicit PostgresServer(const Options& options);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool started() const { return running; }
    QString error() const { return failure; } // why it did not start

    // A new, empty database and its ledger URL; empty with error() set on failure.
    QString createDatabase(const QString& name);
    // The database's ledger URL for `user` (the server's one user by default).
    QString url(const QString& database, const QString& user = QString()) const;
    // Statements run in `database` by the server's one user, its owner.
    bool runSql(const QString& database, const QStringList& statements);
    // The database as pg_dump writes it (plain SQL); empty with error() set on failure.
    QByteArray dump(const QString& database);
    // What the server logged, its errors with their statements among it.
    QByteArray log() const;

private:
    bool start(const Options& options);
    bool runAsOwner(const QString& program, const QStringList& args);

    QTemporaryDir dir;
    QString binDir;
    QString socketDir;
    int port = 0;
    bool asNobody = false;
    bool running = false;
    QString failure;
};
