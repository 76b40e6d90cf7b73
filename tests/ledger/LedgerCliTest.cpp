#include "tests/ledger/LedgerCliTest.h"

#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerUrl.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/TestPrograms.h"

#include <QFile>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

const QString AppKey = QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C");

} // namespace

void LedgerCliTest::initTestCase()
{
    QString why;
    QVERIFY2(fixture.start(&why), qPrintable(why));
}

void LedgerCliTest::importAndStatus_data()
{
    QTest::addColumn<QString>("backend");
    LedgerFixture::addBackendRows("", [](QTestData&) {});
}

// A refused file names its lines and imports nothing; the same file twice adds nothing.
void LedgerCliTest::importAndStatus()
{
    QFETCH(QString, backend);
    const QString url = fixture.freshLedger(backend);
    const QString good = fixture.path(backend + QStringLiteral("-good.txt"));
    const QString bad = fixture.path(backend + QStringLiteral("-bad.txt"));
    QVERIFY(writeFile(good, (keysLine(0) + '\n' + keysLine(1, QStringLiteral("00000000000000AA")) +
                             '\n' + keysLine(2) + '\n')
                                .toLatin1()));
    QVERIFY(writeFile(bad, (keysLine(3) + "\n00000002 | not a key\n").toLatin1()));

    QCOMPARE(
        runCli({QStringLiteral("--ledger"), url, QStringLiteral("ledger"), QStringLiteral("init")})
            .status,
        0);
    const ProgramRun refused = runCli(
        {QStringLiteral("ledger"), QStringLiteral("import"), bad, QStringLiteral("--ledger"), url});
    QCOMPARE(refused.status, 2);
    QVERIFY2(textOf(refused.err).contains(
                 QLatin1String("line 2: the DevEUI is not 16 hexadecimal digits")),
             refused.err.constData());
    const QStringList import{QStringLiteral("ledger"), QStringLiteral("import"), good,
                             QStringLiteral("--ledger"), url};
    const ProgramRun first = runCli(import);
    QCOMPARE(first.status, 0);
    QCOMPARE(textOf(first.out), QStringLiteral("imported 3 records, 0 already in the ledger\n"));
    QCOMPARE(textOf(runCli(import).out),
             QStringLiteral("imported 0 records, 3 already in the ledger\n"));

    const ProgramRun status = runCli(
        {QStringLiteral("ledger"), QStringLiteral("status"), QStringLiteral("--ledger"), url});
    QCOMPARE(status.status, 0);
    const QStringList lines = textOf(status.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(1).startsWith(QLatin1String("1\t2\t0\t1\t0\t0\t")), qPrintable(lines.at(1)));
    QVERIFY(lines.at(1).endsWith(backend + QStringLiteral("-good.txt")));
    QVERIFY2(lines.at(2).startsWith(QLatin1String("total\t2\t0\t1\t0\t0\t")),
             qPrintable(lines.at(2)));
    const ProgramRun release =
        runCli({QStringLiteral("ledger"), QStringLiteral("release"), QStringLiteral("--mcu-id"),
                QStringLiteral("00000000000000aa"), QStringLiteral("--ledger"), url});
    QCOMPARE(release.status, 2);
    QVERIFY(textOf(release.err).contains(QLatin1String("passed")));
}

void LedgerCliTest::exportRecords_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expected"); // lines of standard output

    const QString devEui = devEuiOf(1);
    LedgerFixture::addBackendRows("csv", [&](QTestData& row) {
        row << QStringList{QStringLiteral("--format"), QStringLiteral("csv")}
            << QStringList{"dev_eui,app_eui,mcu_id,station,programmed_at,qr",
                           devEui + ",ECECEFEBABABCCEE,00000000000000BB,station-1,*," +
                               "LW:D0:ECECEFEBABABCCEE:" + devEui + ":00000000"};
    });
    LedgerFixture::addBackendRows("csv, profile, keys", [&](QTestData& row) {
        row << QStringList{QStringLiteral("--format"),     QStringLiteral("csv"),
                           QStringLiteral("--profile-id"), QStringLiteral("0001FF00"),
                           QStringLiteral("--with-keys"),  QStringLiteral("--output")}
            << QStringList{"dev_eui,app_eui,app_key,mcu_id,station,programmed_at,qr",
                           devEui + ",ECECEFEBABABCCEE," + AppKey +
                               ",00000000000000BB,station-1,*," +
                               "LW:D0:ECECEFEBABABCCEE:" + devEui + ":0001FF00"};
    });
    LedgerFixture::addBackendRows("network", [&](QTestData& row) {
        row << QStringList{QStringLiteral("--format"), QStringLiteral("network-csv")}
            << QStringList{"id;dev_eui;join_eui",
                           "eui-" + devEui.toLower() + ";" + devEui + ";ECECEFEBABABCCEE"};
    });
    LedgerFixture::addBackendRows("since later", [&](QTestData& row) {
        row << QStringList{QStringLiteral("--format"), QStringLiteral("network-csv"),
                           QStringLiteral("--since"), QStringLiteral("2999-01-01")}
            << QStringList{"id;dev_eui;join_eui"};
    });
}

// Only records whose key write was confirmed go out, AppKeys only when asked
// for and only into a file of their owner's ("--output" ends a row's options:
// the file is added here).
void LedgerCliTest::exportRecords()
{
    QFETCH(QString, backend);
    QFETCH(QStringList, options);
    QFETCH(QStringList, expected);
    const QString output = fixture.path(backend + QStringLiteral("-export.csv"));
    if (options.endsWith(QStringLiteral("--output")))
        options.append(output);
    const QString url = fixture.ledgerWithKeys(backend, 3);
    const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
    QVERIFY(ledger);
    QCOMPARE(ledger->take(QStringLiteral("00000000000000AA")).status, KeyTaking::Taken);
    QCOMPARE(ledger->take(QStringLiteral("00000000000000BB")).status, KeyTaking::Taken);
    QVERIFY(ledger->confirmProgrammed(QStringLiteral("00000000000000BB"), devEuiOf(1)));

    const ProgramRun run = runCli(QStringList{QStringLiteral("ledger"), QStringLiteral("export"),
                                              QStringLiteral("--ledger"), url} +
                                  options);
    QVERIFY2(run.status == 0, run.err.constData());
    QByteArray exported = run.out;
    if (options.contains(QStringLiteral("--output"))) {
        QVERIFY(run.out.isEmpty());
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        exported = file.readAll();
        QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }
    const QStringList lines = textOf(exported).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), expected.size());
    for (int index = 0; index < lines.size(); ++index)
        QVERIFY2(
            QRegularExpression(QRegularExpression::wildcardToRegularExpression(expected.at(index)))
                .match(lines.at(index))
                .hasMatch(),
            qPrintable(lines.at(index)));
    QCOMPARE(textOf(exported).contains(AppKey), options.contains(QStringLiteral("--with-keys")));
}

void LedgerCliTest::verifyNamesChangedRow_data()
{
    QTest::addColumn<QString>("backend");
    LedgerFixture::addBackendRows("", [](QTestData&) {});
}

void LedgerCliTest::verifyNamesChangedRow()
{
    QFETCH(QString, backend);
    const QString url = fixture.freshLedger(backend);
    {
        const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
        QVERIFY(ledger);
        for (const char* verdict : {"passed", "test failed", "passed"}) {
            LedgerRun run;
            run.time = QDateTime::currentDateTimeUtc();
            run.station = QStringLiteral("test");
            run.verdict = QString::fromLatin1(verdict);
            QVERIFY(ledger->recordRun(run));
        }
    }
    const QStringList verify{QStringLiteral("ledger"), QStringLiteral("verify"),
                             QStringLiteral("--ledger"), url};
    QCOMPARE(textOf(runCli(verify).out), QStringLiteral("journal intact: 3 rows\n"));
    LedgerConnection byHand;
    QString error;
    QVERIFY(byHand.open(*LedgerUrl::parse(url, &error), false));
    QVERIFY(byHand.runPlain(QStringLiteral("UPDATE runs SET verdict = 'passed' WHERE seq = 2")));
    const ProgramRun changed = runCli(verify);
    QCOMPARE(changed.status, 1);
    QCOMPARE(textOf(changed.out), QStringLiteral("journal row 2 was changed\n"));
}

void LedgerCliTest::refusedLedgers_data()
{
    QTest::addColumn<QString>("url"); // "%SOCKET%" stands for the test server's socket folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("password on the command line")
        << "postgresql://quelt:hunter2@localhost/keys" << 2 << "PGPASSWORD";
    QTest::newRow("no such SQLite file") << "sqlite:/nonexistent/ledger.db" << 4 << "no ledger";
    QTest::newRow("no server there")
        << "postgresql://quelt@%2Fnonexistent:5432/keys" << 4 << "cannot open the ledger";
    QTest::newRow("no such database") << "%SERVER%/no_such_database" << 4 << "no_such_database";
}

// A ledger that cannot be used stops both the office commands and a station
// before anything reaches the device; a password never shows.
void LedgerCliTest::refusedLedgers()
{
    QFETCH(QString, url);
    QFETCH(int, status);
    QFETCH(QString, message);
    url.replace(QLatin1String("%SERVER%/"), fixture.server().url(QStringLiteral("x")).chopped(1));
    const ProgramRun status1 = runCli(
        {QStringLiteral("ledger"), QStringLiteral("status"), QStringLiteral("--ledger"), url});
    QCOMPARE(status1.status, status);
    QVERIFY2(textOf(status1.err).contains(message), status1.err.constData());
    QVERIFY(!textOf(status1.err + status1.out).contains(QLatin1String("hunter2")));

    DevsimProcess device(
        {QStringLiteral("--test-firmware"), QStringLiteral("--model"), QStringLiteral("5")});
    QVERIFY(device.started());
    const ProgramRun station =
        runCli({QStringLiteral("production"), QStringLiteral("--port"), device.slavePath(),
                QStringLiteral("--model"), QStringLiteral("5"), QStringLiteral("--ledger"), url,
                QStringLiteral("--label-dir"), fixture.path(QStringLiteral("labels"))});
    QCOMPARE(station.status, status);
    QVERIFY(!textOf(station.err + station.out).contains(QLatin1String("hunter2")));
    QVERIFY(device.takeLines().filter(QStringLiteral("rx ")).isEmpty());
}

void LedgerCliTest::production_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("keyWrite"); // the device's answer to the key write

    LedgerFixture::addBackendRows("key flow", [](QTestData& row) { row << 5 << "ok"; });
    LedgerFixture::addBackendRows("key write fails", [](QTestData& row) { row << 46 << "fail"; });
    LedgerFixture::addBackendRows("plain flow", [](QTestData& row) { row << 23 << "ok"; });
}

// The station takes its key from the ledger, which records the confirmed
// write, the labels and the run; the AppKey stays masked on the way.
void LedgerCliTest::production()
{
    QFETCH(QString, backend);
    QFETCH(int, model);
    QFETCH(QString, keyWrite);
    const QString url = fixture.ledgerWithKeys(backend, 2);
    const QString mcuId = QStringLiteral("0123456789ABCDEF");
    DevsimProcess device({QStringLiteral("--test-firmware"), QStringLiteral("--self-test-ms"),
                          QStringLiteral("100"), QStringLiteral("--model"), QString::number(model),
                          QStringLiteral("--mcu-id"), mcuId, QStringLiteral("--key-write"),
                          keyWrite});
    QVERIFY(device.started());
    const ProgramRun run = runCli(
        {QStringLiteral("production"), QStringLiteral("--port"), device.slavePath(),
         QStringLiteral("--model"), QString::number(model), QStringLiteral("--ledger"), url,
         QStringLiteral("--station"), QStringLiteral("line-1"), QStringLiteral("--label-dir"),
         fixture.path(QStringLiteral("labels-") + QString::number(model))});
    const bool keys = model != 23;
    const bool passes = keyWrite == QLatin1String("ok");
    QCOMPARE(run.status, passes ? 0 : 3);
    QVERIFY(!textOf(run.out + run.err).contains(AppKey));

    const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
    QVERIFY(ledger);
    const QList<PoolStatus> pools = ledger->status().value();
    QCOMPARE(pools.first().labelled, qint64(keys && passes ? 1 : 0));
    QCOMPARE(pools.first().assigned, qint64(keys && !passes ? 1 : 0));
    QCOMPARE(pools.first().available, qint64(keys ? 1 : 2));
    if (keys)
        QVERIFY(device.takeLines().contains(
            QStringLiteral("rx set_dev_info %1 ECECEFEBABABCCEE %2").arg(devEuiOf(0), AppKey)));
    QCOMPARE(ledger->verify().rows, qint64(1));
    LedgerConnection byHand;
    QString error;
    QVERIFY(byHand.open(*LedgerUrl::parse(url, &error), false));
    const std::optional<LedgerRows> journal = byHand.run(QStringLiteral(
        "SELECT station, model, mcu_id, dev_eui, verdict, labels, started, at FROM runs"));
    QVERIFY(journal && journal->rows.size() == 1);
    const QVariantList row = journal->first();
    QCOMPARE(row.at(0).toString(), QStringLiteral("line-1"));
    QCOMPARE(row.at(1).toInt(), model);
    QCOMPARE(row.at(2).toString(), keys ? mcuId : QString());
    QCOMPARE(row.at(4).toString(),
             passes ? QStringLiteral("passed") : QStringLiteral("key write failed"));
    QCOMPARE(row.at(5).toInt(), !passes ? 0 : keys ? 2 : 4);
    // The run's start, before its end, is kept and covered by the journal's link.
    QVERIFY2(!row.at(6).toString().isEmpty() && row.at(6).toString() < row.at(7).toString(),
             qPrintable(row.at(6).toString()));
}
