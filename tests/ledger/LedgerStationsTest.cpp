#include "tests/ledger/LedgerStationsTest.h"

#include "production/ledger/LedgerConnection.h"
#include "production/ledger/LedgerUrl.h"
#include "tests/support/TestPrograms.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QtTest>
#include <memory>
#include <signal.h>
#include <vector>

namespace {

QStringList linesOf(QProcess& process)
{
    return QString::fromLatin1(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::optional<LedgerRows> query(const QString& url, const QString& sql)
{
    LedgerConnection connection;
    QString error;
    if (!connection.open(*LedgerUrl::parse(url, &error), false))
        return std::nullopt;
    return connection.run(sql);
}

} // namespace

void LedgerStationsTest::initTestCase()
{
    QString why;
    QVERIFY2(fixture.start(&why), qPrintable(why));
}

void LedgerStationsTest::stationsShareOnePool_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("stations");
    QTest::addColumn<int>("keys");

    // PostgreSQL stations pass over each other's locked rows; SQLite ones
    // wait for each other's transaction (the busy time-out) rather than fail.
    QTest::newRow("postgresql") << "postgresql" << 8 << 1000;
    QTest::newRow("sqlite") << "sqlite" << 4 << 200;
}

// Every record is handed out exactly once, then every station reports exhaustion.
void LedgerStationsTest::stationsShareOnePool()
{
    QFETCH(QString, backend);
    QFETCH(int, stations);
    QFETCH(int, keys);
    const QString url = fixture.ledgerWithKeys(backend, keys);
    QVERIFY(!url.isEmpty());

    std::vector<std::unique_ptr<QProcess>> takers;
    for (int station = 0; station < stations; ++station) {
        takers.push_back(std::make_unique<QProcess>());
        takers.back()->start(projectProgram("ledger_taker"),
                             {url, QStringLiteral("%1").arg(station, 8, 10, QLatin1Char('0')),
                              QString::number(keys + 1)});
    }
    QStringList handedOut;
    for (const std::unique_ptr<QProcess>& taker : takers) {
        QVERIFY(taker->waitForFinished(120000));
        QStringList lines = linesOf(*taker);
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.last() == QLatin1String("exhausted"), qPrintable(lines.last()));
        lines.removeLast();
        handedOut += lines;
    }
    QCOMPARE(handedOut.size(), keys);
    QCOMPARE(QSet<QString>(handedOut.begin(), handedOut.end()).size(), keys);
    const std::optional<LedgerRows> assigned = query(
        url, QStringLiteral("SELECT COUNT(DISTINCT mcu_id) FROM records WHERE state = 'assigned'"));
    QVERIFY(assigned);
    QCOMPARE(assigned->first().at(0).toInt(), keys);
}

// Killed at random moments, a station leaves each record either free or
// completely assigned, and every key it reported is assigned.
void LedgerStationsTest::killedStationLeavesNoHalfAssignment()
{
    const QString url = fixture.ledgerWithKeys(QStringLiteral("postgresql"), 300);
    QVERIFY(!url.isEmpty());
    QStringList reported;
    for (int round = 0; round < 5; ++round) {
        QProcess taker;
        taker.start(projectProgram("ledger_taker"),
                    {url, QStringLiteral("0000000%1").arg(round), QStringLiteral("50")});
        QVERIFY(taker.waitForStarted());
        // Somewhere between connecting and the last of the 50 takes.
        const int reportedBefore = int(QRandomGenerator::global()->bounded(1, 45));
        QByteArray seen;
        while (taker.state() == QProcess::Running && seen.count('\n') < reportedBefore &&
               taker.waitForReadyRead(10000))
            seen += taker.readAllStandardOutput();
        // and a little later still, so the kill lands inside a take as often as between two
        QThread::usleep(QRandomGenerator::global()->bounded(3000));
        if (taker.state() == QProcess::Running)
            ::kill(pid_t(taker.processId()), SIGKILL);
        taker.waitForFinished(10000);
        seen += taker.readAllStandardOutput();
        reported += QString::fromLatin1(seen).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    reported.removeAll(QStringLiteral("exhausted"));

    const std::optional<LedgerRows> bound =
        query(url, QStringLiteral("SELECT dev_eui, state, station, assigned_at FROM records "
                                  "WHERE mcu_id IS NOT NULL"));
    QVERIFY(bound);
    QSet<QString> assigned;
    for (const QVariantList& row : bound->rows) {
        QCOMPARE(row.at(1).toString(), QStringLiteral("assigned"));
        QVERIFY(!row.at(2).toString().isEmpty() && !row.at(3).toString().isEmpty());
        assigned.insert(row.at(0).toString());
    }
    for (const QString& devEui : reported)
        QVERIFY2(assigned.contains(devEui), qPrintable(devEui));
    // A kill after a commit and before the print leaves one record per round
    // assigned but unreported, never more.
    QVERIFY(assigned.size() - reported.size() <= 5);
    const std::optional<LedgerRows> free = query(
        url, QStringLiteral("SELECT COUNT(*) FROM records WHERE mcu_id IS NULL AND "
                            "state = 'available' AND station IS NULL AND assigned_at IS NULL"));
    QCOMPARE(free->first().at(0).toInt() + assigned.size(), 300);
}
