#pragma once

#include "production/ledger/LedgerUrl.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

// What one statement gave: its rows, read to the end, and how many rows it changed.
struct LedgerRows
{
    QList<QVariantList> rows;
    int affected = 0;

    bool isEmpty() const { return rows.isEmpty(); }
    const QVariantList& first() const { return rows.front(); }
};

// One connection to a ledger, through Qt SQL: the one place that knows how
// PostgreSQL and SQLite differ (how a connection opens, how a writing
// transaction begins, row locks). Errors are kept as text for the caller.
class LedgerConnection
{
public:
    // How long an SQLite station waits for another one's transaction.
    static constexpr int SqliteBusyTimeoutMs = 30000;
    static constexpr int PostgreSqlConnectTimeoutS = 5;

    LedgerConnection();
    ~LedgerConnection();
    LedgerConnection(const LedgerConnection&) = delete;
    LedgerConnection& operator=(const LedgerConnection&) = delete;

    // mayCreate: an SQLite file that does not exist yet is made (PostgreSQL
    // databases are always made by their administrator).
    bool open(const LedgerUrl& url, bool mayCreate);
    bool isOpen() const { return db.isOpen(); }
    bool isPostgreSql() const { return postgreSql; }
    QStringList tables() const { return db.tables(); }

    // A transaction that writes: SQLite takes its write lock at once (waiting
    // up to the busy time-out), so two stations never both read and then both write.
    bool beginWrite();
    bool commit();
    void rollback();
    // One writing statement as a transaction of its own: PostgreSQL commits it
    // by itself (one round trip); SQLite runs it inside beginWrite and commit.
    std::optional<LedgerRows> runWrite(const QString& sql, const QVariantList& values);

    // Runs one statement with positional values; nullopt on failure (error()
    // says why). Statements are prepared once per connection and kept.
    std::optional<LedgerRows> run(const QString& sql, const QVariantList& values = {});
    // A statement without values that cannot be prepared (BEGIN, PRAGMA, DDL).
    bool runPlain(const QString& sql);
    // " FOR UPDATE SKIP LOCKED" on PostgreSQL: a row another station is taking is passed over.
    QString skipLocked() const;
    QString forUpdate() const;

    QString error() const { return lastError; }
    void clearError() { lastError.clear(); }
    // Records a failure found by the caller rather than by the database; returns false.
    bool fail(const QString& what);
    // True when the last failure was a unique constraint (another station got there first).
    bool lastWasConflict() const { return conflict; }

private:
    QString connectionName;
    QSqlDatabase db;
    QHash<QString, QSqlQuery> prepared;
    bool postgreSql = false;
    QString lastError;
    bool conflict = false;
};
