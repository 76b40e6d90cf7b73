#pragma once

#include "production/ledger/KeyLedger.h"
#include "tests/support/LedgerSamples.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/TestPrograms.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QTestData;

// quelt-cli run to its end, with time for a PostgreSQL server under load.
ProgramRun runCli(const QStringList& args);
QString textOf(const QByteArray& bytes);
bool writeFile(const QString& path, const QByteArray& content);

// Fresh, empty ledgers on both databases: a new SQLite file, or a new
// database on a PostgreSQL server started for the test class.
class LedgerFixture
{
public:
    static const QStringList& backends(); // "sqlite", "postgresql"
    // One row per backend ("sqlite: tag", "postgresql: tag"), its first column
    // the backend, the rest added by `values`.
    static void addBackendRows(const char* tag, const std::function<void(QTestData&)>& values);
    // The ledger at `url` as station "station-1" would open it; null when it cannot.
    static std::unique_ptr<KeyLedger> openLedger(const QString& url);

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
