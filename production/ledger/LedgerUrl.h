#pragma once

#include <QString>
#include <optional>

// Where a key ledger lives: a PostgreSQL database shared by the stations of a
// line, or an SQLite file on one machine. A password is never part of it: the
// PostgreSQL client library finds one in PGPASSWORD or the user's ~/.pgpass.
struct LedgerUrl
{
    enum Kind
    {
        PostgreSql,
        Sqlite
    };

    Kind kind = Sqlite;
    QString user;     // PostgreSQL; empty: the client library's default
    QString host;     // PostgreSQL; a host name, or a socket folder (starts with '/')
    int port = 5432;  // PostgreSQL
    QString database; // PostgreSQL: the database; SQLite: the file

    // postgresql://[user@]host[:port]/db (host may be percent-encoded, e.g.
    // %2Frun%2Fpg for a socket folder) or sqlite:PATH. *error says what is wrong.
    static std::optional<LedgerUrl> parse(const QString& text, QString* error);

    // The location for messages: never anything secret, as there is nothing secret in it.
    QString display() const;
};
