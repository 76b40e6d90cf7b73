#include "tests/ledger/LedgerFixture.h"

const QStringList& LedgerFixture::backends()
{
    static const QStringList names{QStringLiteral("sqlite"), QStringLiteral("postgresql")};
    return names;
}

bool LedgerFixture::start(QString* why)
{
    postgres = std::make_unique<PostgresServer>();
    if (!postgres->started())
        *why = QStringLiteral("the test's PostgreSQL server did not start: ") + postgres->error();
    return postgres->started();
}

QString LedgerFixture::freshLedger(const QString& backend)
{
    const QString name = QStringLiteral("ledger%1").arg(++made);
    if (backend == QLatin1String("sqlite"))
        return QStringLiteral("sqlite:") + dir.filePath(name + QStringLiteral(".db"));
    return postgres->createDatabase(name);
}

QString LedgerFixture::ledgerWithKeys(const QString& backend, int count)
{
    const QString url = freshLedger(backend);
    return fillLedger(url, count) ? url : QString();
}
