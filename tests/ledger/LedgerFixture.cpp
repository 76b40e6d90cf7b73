#include "tests/ledger/LedgerFixture.h"

#include "production/ledger/LedgerUrl.h"

#include <QFile>
#include <QtTest>

ProgramRun runCli(const QStringList& args)
{
    return runProgram("quelt-cli", args, 60000);
}

QString textOf(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

const QStringList& LedgerFixture::backends()
{
    static const QStringList names{QStringLiteral("sqlite"), QStringLiteral("postgresql")};
    return names;
}

void LedgerFixture::addBackendRows(const char* tag, const std::function<void(QTestData&)>& values)
{
    for (const QString& backend : backends())
        values(QTest::newRow(qPrintable(backend + QStringLiteral(": ") + QLatin1String(tag)))
               << backend);
}

std::unique_ptr<KeyLedger> LedgerFixture::openLedger(const QString& url)
{
    QString error;
    const std::optional<LedgerUrl> location = LedgerUrl::parse(url, &error);
    auto ledger = std::make_unique<KeyLedger>(QStringLiteral("station-1"));
    if (!location || !ledger->create(*location, sampleKek()))
        return nullptr;
    return ledger;
}

bool LedgerFixture::start(QString* why)
{
    sampleKek(); // the programs the tests start find it in the environment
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
