#pragma once

#include "tests/support/LedgerSamples.h"
#include "tests/support/PostgresServer.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Fresh, empty ledgers on both databases: a new SQLite file, or a new
// database on a PostgreSQL server started for the test class.
class LedgerFixture
{
public:
    static const QStringList& backends(); // "sqlite", "postgresql"

    // In initTestCase: false with the reason when the server does not start.
    bool start(QString* why);
    QString freshLedger(const QString& backend);
    // A ledger already holding one pool of `count` unused keys, DevEUIs
    // 0080E11500000000 upwards.
    QString ledgerWithKeys(const QString& backend, int count);

    PostgresServer& server() { return *postgres; }
    QString path(const QString& name) const { return dir.filePath(name); }

private:
    std::unique_ptr<PostgresServer> postgres;
    QTemporaryDir dir;
    int made = 0;
};
