#include "tests/ledger/LedgerReportTest.h"

#include "production/report/ProductionReport.h"
#include "production/report/YieldFigures.h"
#include "tests/support/TestPrograms.h"

#include <QFile>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Days are Moscow's (UTC+3 all year): a run at 21:30 UTC is on the next day.
const QTimeZone Zone(QByteArrayLiteral("Europe/Moscow"));
const QDate Since(2026, 3, 2);
const QDate Until(2026, 3, 4);
const QString Station1 = QStringLiteral("station-1");
// Station names come from the stations: the report must stay well-formed.
const QString Station2 = QStringLiteral("line-2 <B&C> \"x\"");

LedgerRun run(const char* utc, const QString& station, int model, const char* mcuId,
              const char* verdict, int cycleSeconds = -1)
{
    LedgerRun made;
    made.time = QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate);
    made.station = station;
    made.model = model;
    made.mcuId = QString::fromLatin1(mcuId);
    made.verdict = QString::fromLatin1(verdict);
    if (cycleSeconds >= 0)
        made.started = made.time.addSecs(-cycleSeconds);
    return made;
}

// Known by hand: devices B, C (station-1, model 1, 2 March) and D, E, the
// unnamed one (3 March), F (4 March) of station 2, model 5, count; A began
// before the period, G after it. B, D, the unnamed one and F pass first, C on
// its retest, E never.
QVector<LedgerRun> journal()
{
    return {
        run("2026-03-01T20:00:00Z", Station1, 1, "A", "test failed"),
        run("2026-03-02T06:00:00Z", Station1, 1, "A", "passed", 60),
        run("2026-03-02T07:00:00Z", Station1, 1, "B", "passed", 40),
        run("2026-03-02T08:00:00Z", Station1, 1, "C", "test failed", 50),
        run("2026-03-02T21:30:00Z", Station2, 5, "D", "passed", 30),
        run("2026-03-03T09:00:00Z", Station1, 1, "C", "passed", 70),
        run("2026-03-03T10:00:00Z", Station2, 5, "E", "key write failed"),
        run("2026-03-03T11:00:00Z", Station2, 5, "", "passed", 20),
        run("2026-03-04T12:00:00Z", Station2, 5, "F", "passed", 100),
        run("2026-03-04T13:00:00Z", Station1, 1, "B", "released"),
        run("2026-03-04T14:00:00Z", Station2, 5, "E", "test failed", 80),
        run("2026-03-04T21:30:00Z", Station1, 1, "G", "passed", 10),
    };
}

QString shown(const YieldGroup& group)
{
    return QStringLiteral("%1 devices, %2 first, %3 retest")
        .arg(group.devices)
        .arg(group.firstPass)
        .arg(group.retestPassed);
}

QString shown(const QVector<YieldGroup>& groups)
{
    QStringList list;
    for (const YieldGroup& group : groups)
        list.append(group.name + QStringLiteral(": ") + shown(group));
    return list.join(QStringLiteral("; "));
}

QString shown(const QVector<FailureCount>& failures)
{
    QStringList list;
    for (const FailureCount& failure : failures)
        list.append(
            QStringLiteral("%1/%2: %3").arg(failure.group, failure.verdict).arg(failure.runs));
    return list.join(QStringLiteral("; "));
}

QString shown(const QVector<int>& counts)
{
    QStringList list;
    for (int count : counts)
        list.append(QString::number(count));
    return list.join(QLatin1Char(' '));
}

} // namespace

void LedgerReportTest::initTestCase()
{
    QVERIFY(Zone.isValid());
    QString why;
    QVERIFY2(fixture.start(&why), qPrintable(why));
}

void LedgerReportTest::knownFigures_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("expected");
    const YieldFigures figures = YieldReport::compute(
        journal(), {{1, "pool-a.txt", 95, 5}, {2, "pool-b.txt", 0, 2}, {3, "pool-c.txt", 10, 0}},
        Since, Until, Zone);
    const auto row = [](const char* name, const QString& figure, const char* expected) {
        QTest::newRow(name) << figure << QString::fromUtf8(expected);
    };
    row("runs in the period, releases left out", QString::number(figures.runs), "9");
    row("first-pass yield of the period", shown(figures.total), "6 devices, 4 first, 1 retest");
    row("per station", shown(figures.byStation),
        "line-2 <B&C> \"x\": 4 devices, 3 first, 0 retest; "
        "station-1: 2 devices, 1 first, 1 retest");
    row("per model, in numeric order", shown(figures.byModel),
        "1: 2 devices, 1 first, 1 retest; 5: 4 devices, 3 first, 0 retest");
    row("per local day", shown(figures.byDay),
        "2026-03-02: 2 devices, 1 first, 1 retest; 2026-03-03: 3 devices, 2 first, 0 retest; "
        "2026-03-04: 1 devices, 1 first, 0 retest");
    row("failures per station", shown(figures.failuresByStation),
        "line-2 <B&C> \"x\"/key write failed: 1; line-2 <B&C> \"x\"/test failed: 1; "
        "station-1/test failed: 1");
    row("failures per model", shown(figures.failuresByModel),
        "1/test failed: 1; 5/key write failed: 1; 5/test failed: 1");
    row("runs timed", QString::number(figures.cycle.seconds.size()), "8");
    row("runs without a start time", QString::number(figures.cycle.withoutStart), "1");
    row("median of an even count", QString::number(figures.cycle.median), "55");
    row("90th percentile, nearest rank", QString::number(figures.cycle.p90), "100");
    row("histogram bin", QString::number(figures.cycle.binSeconds), "10");
    row("histogram", shown(figures.cycle.histogram), "0 0 1 1 1 1 1 1 1 1");
    row("take rate", QString::number(figures.pools.at(0).perDay, 'f', 4), "1.6667");
    row("run-out day of a pool in use", figures.pools.at(0).runOut->toString(Qt::ISODate),
        "2026-04-30");
    row("an empty pool ran out", figures.pools.at(1).runOut->toString(Qt::ISODate), "2026-03-04");
    row("a pool nobody takes from never runs out",
        figures.pools.at(2).runOut ? QStringLiteral("a day") : QStringLiteral("never"), "never");
}

void LedgerReportTest::knownFigures()
{
    QFETCH(QString, figure);
    QFETCH(QString, expected);
    QCOMPARE(figure, expected);
}

void LedgerReportTest::reportOfALedger_data()
{
    QTest::addColumn<QString>("backend");
    LedgerFixture::addBackendRows("", [](QTestData&) {});
}

// The journal through the database and quelt-cli: the same yield, failures,
// start times and run-out day, in XHTML
// that parses, with one SVG per chart and no key.
void LedgerReportTest::reportOfALedger()
{
    QFETCH(QString, backend);
    const QString url = fixture.ledgerWithKeys(backend, 20);
    QVERIFY(!url.isEmpty());
    const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
    QVERIFY(ledger);
    // The period ends today, in Moscow: the keys taken now are taken in it.
    const QDate today = QDateTime::currentDateTime().toTimeZone(Zone).date();
    const qint64 shift = Until.daysTo(today);
    for (LedgerRun stored : journal()) {
        stored.time = stored.time.addDays(shift);
        QVERIFY2(ledger->recordRun(stored), qPrintable(ledger->error()));
    }
    QStringList appKeys;
    for (int device = 0; device < 5; ++device) {
        const KeyTaking taking = ledger->take(QStringLiteral("00000000000000A%1").arg(device));
        QCOMPARE(taking.status, KeyTaking::Taken);
        appKeys.append(taking.keys.appKey);
    }

    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Moscow");
    const QStringList period{"--since", Since.addDays(shift).toString(Qt::ISODate), "--until",
                             today.toString(Qt::ISODate)};
    const QString csvPath = fixture.path(backend + "-report.csv");
    const QString htmlPath = fixture.path(backend + "-report.html");
    const ProgramRun csv = runProgram(
        "quelt-cli",
        QStringList{"--ledger", url, "ledger", "report", "--format", "csv", "--output", csvPath} +
            period,
        60000);
    const ProgramRun html = runProgram(
        "quelt-cli",
        QStringList{"--ledger", url, "ledger", "report", "--output", htmlPath} + period, 60000);
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    QVERIFY2(csv.status == 0, csv.err.constData());
    QVERIFY2(html.status == 0, html.err.constData());

    QFile csvFile(csvPath);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QString tables = QString::fromUtf8(csvFile.readAll());
    const QString runOut = today.addDays(9).toString(Qt::ISODate);
    for (const QString& line :
         {QStringLiteral("all,6,4,66.7 %,1"), QStringLiteral("station-1,2,1,50.0 %,1"),
          QStringLiteral("\"line-2 <B&C> \"\"x\"\"\",4,3,75.0 %,0"),
          QStringLiteral("5,key write failed,1"), QStringLiteral("runs without a start time,1"),
          QStringLiteral("1,keys.txt,15,5,1.67,") + runOut})
        QVERIFY2(tables.contains(line), qPrintable(line + QStringLiteral(" not in\n") + tables));

    QFile htmlFile(htmlPath);
    QVERIFY(htmlFile.open(QIODevice::ReadOnly));
    const QByteArray page = htmlFile.readAll();
    QXmlStreamReader reader(page);
    int svgs = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            svgs += reader.name() == QLatin1String("svg") ? 1 : 0;
            QVERIFY(reader.name() != QLatin1String("script"));
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                QVERIFY2(attribute.name() != QLatin1String("href") &&
                             attribute.name() != QLatin1String("src"),
                         qPrintable(attribute.name().toString()));
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(svgs, 7);
    for (const QString& key : appKeys)
        QVERIFY(!page.contains(key.toLatin1()) && !tables.contains(key));
}
