#include "tests/ledger/LedgerTest.h"

#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerExport.h"
#include "production/ledger/LedgerImportFile.h"
#include "production/ledger/LedgerUrl.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace {

const QString DeviceA = QStringLiteral("00000000000000AA");
const QString DeviceB = QStringLiteral("00000000000000BB");
const QString DeviceC = QStringLiteral("00000000000000CC");

ImportOutcome importText(KeyLedger& ledger, const QString& text)
{
    const ImportFile file = readImportFile(text.toLatin1());
    if (!file.problems.isEmpty()) {
        ImportOutcome refused;
        refused.problems = file.problems;
        return refused;
    }
    return ledger.import(file.records, QStringLiteral("keys.txt"), file.sha256);
}

PoolStatus total(KeyLedger& ledger)
{
    PoolStatus sum;
    for (const PoolStatus& pool : ledger.status().value_or(QList<PoolStatus>())) {
        sum.available += pool.available;
        sum.assigned += pool.assigned;
        sum.programmed += pool.programmed;
        sum.labelled += pool.labelled;
        sum.released += pool.released;
    }
    return sum;
}

LedgerRun runOf(const QString& mcuId, const QString& verdict)
{
    LedgerRun run;
    run.time = QDateTime::currentDateTimeUtc();
    run.station = QStringLiteral("station-1");
    run.model = 5;
    run.variant = 40;
    run.mcuId = mcuId;
    run.devEui = devEuiOf(0);
    run.verdict = verdict;
    run.labels = 2;
    return run;
}

} // namespace

void LedgerTest::initTestCase()
{
    QString why;
    QVERIFY2(fixture.start(&why), qPrintable(why));
}

void LedgerTest::url_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("display"); // or a word of the error

    QTest::newRow("postgresql") << "postgresql://line@db.factory:5433/keys" << true
                                << "postgresql://line@db.factory:5433/keys";
    QTest::newRow("default port, no user")
        << "postgresql://db/keys" << true << "postgresql://db:5432/keys";
    QTest::newRow("socket folder") << "postgresql://line@%2Frun%2Fpg:5432/keys" << true
                                   << "postgresql://line@/run/pg:5432/keys";
    QTest::newRow("sqlite") << "sqlite:/var/lib/line.db" << true << "sqlite:/var/lib/line.db";
    QTest::newRow("password") << "postgresql://line:s3cret@db/keys" << false << "PGPASSWORD";
    QTest::newRow("no database") << "postgresql://db" << false << "postgresql://";
    QTest::newRow("port out of range") << "postgresql://db:70000/keys" << false << "65535";
    QTest::newRow("other scheme") << "mysql://db/keys" << false << "sqlite:PATH";
}

void LedgerTest::url()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, display);
    QString error;
    const std::optional<LedgerUrl> url = LedgerUrl::parse(text, &error);
    QCOMPARE(url.has_value(), valid);
    if (valid)
        QCOMPARE(url->display(), display);
    else
        QVERIFY2(error.contains(display) && !error.contains(QLatin1String("s3cret")),
                 qPrintable(error));
}

void LedgerTest::import_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QStringList>("files");    // imported in turn
    QTest::addColumn<QStringList>("problems"); // of the last import; empty: it was imported
    QTest::addColumn<int>("added");            // by the last import
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("programmed");
    QTest::addColumn<int>("pools");

    const QString good = keysLine(0) + '\n' + keysLine(1) + "\r\n\n" + keysLine(2) + '\n';
    LedgerFixture::addBackendRows("good", [&](QTestData& row) {
        row << QStringList{good} << QStringList() << 3 << 3 << 0 << 1;
    });
    LedgerFixture::addBackendRows("malformed", [&](QTestData& row) {
        row << QStringList{keysLine(0) + "\n00000002 | not a key\n" + keysLine(2) + '\n' +
                           keysLine(3).replace(20, 1, QLatin1Char('G')) + '\n'}
            << QStringList{"line 2: the DevEUI is not 16 hexadecimal digits",
                           "line 4: the DevEUI is not 16 hexadecimal digits"}
            << 0 << 0 << 0 << 0;
    });
    LedgerFixture::addBackendRows("used records", [&](QTestData& row) {
        row << QStringList{keysLine(0, DeviceA) + '\n' + keysLine(1) + '\n'} << QStringList() << 2
            << 1 << 1 << 1;
    });
    LedgerFixture::addBackendRows("used record without its device", [&](QTestData& row) {
        row << QStringList{keysLine(0) + QStringLiteral("  marked by hand") + '\n'}
            << QStringList{"line 1: not a record of 72"} << 0 << 0 << 0 << 0;
    });
    LedgerFixture::addBackendRows("twice", [&](QTestData& row) {
        row << QStringList{good, good} << QStringList() << 0 << 3 << 0 << 1;
    });
    LedgerFixture::addBackendRows("grown file", [&](QTestData& row) {
        row << QStringList{good, good + keysLine(3) + '\n'} << QStringList() << 1 << 4 << 0 << 2;
    });
    LedgerFixture::addBackendRows("same DevEUI twice in a file", [&](QTestData& row) {
        row << QStringList{keysLine(0) + '\n' + keysLine(0) + '\n'}
            << QStringList{"line 2: DevEUI 0080E11500000000 is on line 1 too"} << 0 << 0 << 0 << 0;
    });
    LedgerFixture::addBackendRows("DevEUI in the ledger with other keys", [&](QTestData& row) {
        row << QStringList{good,
                           keysLine(1).replace(QLatin1String("ECECEF"), QLatin1String("000000")) +
                               '\n' + keysLine(5) + '\n'}
            << QStringList{"line 1: DevEUI 0080E11500000001 is in the ledger with other keys"} << 0
            << 3 << 0 << 1;
    });
    LedgerFixture::addBackendRows("device with a record already", [&](QTestData& row) {
        row << QStringList{keysLine(0, DeviceA) + '\n', keysLine(1, DeviceA) + '\n'}
            << QStringList{"line 1: device 00000000000000AA has another record"} << 0 << 0 << 1
            << 1;
    });
}

// Nothing is imported from a file with a problem, each problem is named by
// its line, and a file imported again adds nothing.
void LedgerTest::import()
{
    QFETCH(QString, backend);
    QFETCH(QStringList, files);
    QFETCH(QStringList, problems);
    QFETCH(int, added);
    QFETCH(int, available);
    QFETCH(int, programmed);
    QFETCH(int, pools);

    const std::unique_ptr<KeyLedger> ledger =
        LedgerFixture::openLedger(fixture.freshLedger(backend));
    QVERIFY(ledger);
    ImportOutcome outcome;
    for (const QString& file : files)
        outcome = importText(*ledger, file);
    QCOMPARE(outcome.problems.size(), problems.size());
    for (int index = 0; index < problems.size(); ++index)
        QVERIFY2(outcome.problems.at(index).startsWith(problems.at(index)),
                 qPrintable(outcome.problems.at(index)));
    QCOMPARE(outcome.added, added);
    const PoolStatus sum = total(*ledger);
    QCOMPARE(sum.available, qint64(available));
    QCOMPARE(sum.programmed, qint64(programmed));
    QCOMPARE(ledger->status()->size(), pools);
    if (programmed > 0)
        QCOMPARE(ledger->take(DeviceA).status, KeyTaking::Reused);
}

void LedgerTest::lifecycle_data()
{
    QTest::addColumn<QString>("backend");
    LedgerFixture::addBackendRows("", [](QTestData&) {});
}

// Reserve, program on the confirmed write, label on printing; a device seen
// before gets its own record again; the pool runs out.
void LedgerTest::lifecycle()
{
    QFETCH(QString, backend);
    const std::unique_ptr<KeyLedger> ledger =
        LedgerFixture::openLedger(fixture.ledgerWithKeys(backend, 2));
    QVERIFY(ledger);

    const KeyTaking first = ledger->take(DeviceA);
    QCOMPARE(first.status, KeyTaking::Taken);
    QCOMPARE(first.keys.devEui, devEuiOf(0));
    QCOMPARE(first.keys.appKey, QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C"));
    QCOMPARE(total(*ledger).assigned, qint64(1));
    QVERIFY2(!ledger->confirmLabelled(DeviceA, devEuiOf(0)), "labelled before programmed");
    QVERIFY(ledger->confirmProgrammed(DeviceA, devEuiOf(0)));
    QCOMPARE(total(*ledger).programmed, qint64(1));
    QVERIFY(ledger->confirmLabelled(DeviceA, devEuiOf(0)));
    QCOMPARE(total(*ledger).labelled, qint64(1));

    const KeyTaking again = ledger->take(DeviceA);
    QCOMPARE(again.status, KeyTaking::Reused);
    QCOMPARE(again.keys.devEui, devEuiOf(0));
    QCOMPARE(ledger->keysLeft(), std::optional<qint64>(1));
    // Confirmations of a device seen before keep its record as it is.
    QVERIFY(ledger->confirmProgrammed(DeviceA, devEuiOf(0)));
    QCOMPARE(total(*ledger).labelled, qint64(1));
    QVERIFY(!ledger->confirmProgrammed(DeviceB, devEuiOf(0)));

    QCOMPARE(ledger->take(DeviceB).keys.devEui, devEuiOf(1));
    QCOMPARE(ledger->take(DeviceC).status, KeyTaking::Exhausted);
    QCOMPARE(ledger->keysLeft(), std::optional<qint64>(0));
    QCOMPARE(ledger->take(DeviceB).status, KeyTaking::Reused);
}

void LedgerTest::release_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("progress");    // 0 assigned, 1 programmed, 2 labelled, -1 never taken
    QTest::addColumn<QString>("verdict"); // of a run recorded for the device, if any
    QTest::addColumn<int>("status");

    LedgerFixture::addBackendRows("assigned, test failed", [](QTestData& row) {
        row << 0 << "test failed" << int(ReleaseOutcome::Released);
    });
    LedgerFixture::addBackendRows(
        "programmed", [](QTestData& row) { row << 1 << QString() << int(ReleaseOutcome::Passed); });
    LedgerFixture::addBackendRows(
        "labelled", [](QTestData& row) { row << 2 << "passed" << int(ReleaseOutcome::Passed); });
    LedgerFixture::addBackendRows("passed run, write never confirmed", [](QTestData& row) {
        row << 0 << "passed" << int(ReleaseOutcome::Passed);
    });
    LedgerFixture::addBackendRows("never taken", [](QTestData& row) {
        row << -1 << QString() << int(ReleaseOutcome::NotBound);
    });
}

// Only a device that never passed gives its record back, and the record then
// goes to the next device.
void LedgerTest::release()
{
    QFETCH(QString, backend);
    QFETCH(int, progress);
    QFETCH(QString, verdict);
    QFETCH(int, status);
    const std::unique_ptr<KeyLedger> ledger =
        LedgerFixture::openLedger(fixture.ledgerWithKeys(backend, 1));
    QVERIFY(ledger);
    if (progress >= 0)
        QCOMPARE(ledger->take(DeviceA).status, KeyTaking::Taken);
    if (progress >= 1)
        QVERIFY(ledger->confirmProgrammed(DeviceA, devEuiOf(0)));
    if (progress >= 2)
        QVERIFY(ledger->confirmLabelled(DeviceA, devEuiOf(0)));
    if (!verdict.isEmpty())
        QVERIFY(ledger->recordRun(runOf(DeviceA, verdict)));

    const ReleaseOutcome outcome = ledger->release(DeviceA);
    QCOMPARE(int(outcome.status), status);
    const bool released = status == ReleaseOutcome::Released;
    QCOMPARE(total(*ledger).released, qint64(released ? 1 : 0));
    const KeyTaking next = ledger->take(DeviceB);
    QCOMPARE(next.status, released || progress < 0 ? KeyTaking::Taken : KeyTaking::Exhausted);
    QCOMPARE(ledger->verify().status, JournalCheck::Intact);
}

void LedgerTest::journal_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("tamper"); // SQL run by hand on the ledger
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("row");

    LedgerFixture::addBackendRows(
        "untouched", [](QTestData& row) { row << QString() << int(JournalCheck::Intact) << 0; });
    LedgerFixture::addBackendRows("verdict changed", [](QTestData& row) {
        row << "UPDATE runs SET verdict = 'passed' WHERE seq = 2" << int(JournalCheck::Changed)
            << 2;
    });
    LedgerFixture::addBackendRows("row and its hash rewritten", [](QTestData& row) {
        row << "UPDATE runs SET labels = 9, hash = (SELECT hash FROM runs WHERE seq = 1) "
               "WHERE seq = 2"
            << int(JournalCheck::Changed) << 2;
    });
    LedgerFixture::addBackendRows("row removed", [](QTestData& row) {
        row << "DELETE FROM runs WHERE seq = 2" << int(JournalCheck::Missing) << 2;
    });
    LedgerFixture::addBackendRows("last row removed", [](QTestData& row) {
        row << "DELETE FROM runs WHERE seq = 4" << int(JournalCheck::Missing) << 4;
    });
}

// A run changed or removed by hand is named by the check.
void LedgerTest::journal()
{
    QFETCH(QString, backend);
    QFETCH(QString, tamper);
    QFETCH(int, status);
    QFETCH(int, row);
    const QString url = fixture.freshLedger(backend);
    const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
    QVERIFY(ledger);
    const QStringList verdicts{"passed", "test failed", "passed", "key write failed"};
    for (const QString& verdict : verdicts)
        QVERIFY(ledger->recordRun(runOf(DeviceA, verdict)));
    if (!tamper.isEmpty()) {
        LedgerConnection byHand;
        QString error;
        QVERIFY(byHand.open(*LedgerUrl::parse(url, &error), false));
        QVERIFY2(byHand.runPlain(tamper), qPrintable(byHand.error()));
    }
    const JournalCheck check = ledger->verify();
    QCOMPARE(int(check.status), status);
    QCOMPARE(check.row, qint64(row));
    if (status == JournalCheck::Intact)
        QCOMPARE(check.rows, qint64(verdicts.size()));
}

void LedgerTest::newerSchemaRefused_data()
{
    QTest::addColumn<QString>("backend");
    LedgerFixture::addBackendRows("", [](QTestData&) {});
}

// A ledger opened again keeps its schema; one from a newer program is left alone.
void LedgerTest::newerSchemaRefused()
{
    QFETCH(QString, backend);
    const QString url = fixture.ledgerWithKeys(backend, 1);
    QVERIFY(LedgerFixture::openLedger(url));
    {
        LedgerConnection byHand;
        QString error;
        QVERIFY(byHand.open(*LedgerUrl::parse(url, &error), false));
        QVERIFY(byHand.runPlain(QStringLiteral("INSERT INTO ledger_version VALUES (99, '')")));
    }
    KeyLedger ledger(QStringLiteral("station-1"));
    QString error;
    QVERIFY(!ledger.open(*LedgerUrl::parse(url, &error)));
    QVERIFY2(ledger.error().contains(QLatin1String("99")), qPrintable(ledger.error()));
}

void LedgerTest::halfAssignmentRefused_data()
{
    QTest::addColumn<QString>("backend");
    LedgerFixture::addBackendRows("", [](QTestData&) {});
}

// The schema itself refuses a record bound to no device (or a device without
// a station), and the database's complaint, which may quote the whole row,
// shows no AppKey: the row holds the key sealed.
void LedgerTest::halfAssignmentRefused()
{
    QFETCH(QString, backend);
    const QString url = fixture.ledgerWithKeys(backend, 1);
    LedgerConnection byHand;
    QString error;
    QVERIFY(byHand.open(*LedgerUrl::parse(url, &error), false));
    for (const char* half : {"UPDATE records SET state = 'assigned'",
                             "UPDATE records SET mcu_id = '00000000000000AA'"}) {
        QVERIFY(!byHand.run(QString::fromLatin1(half)));
        QVERIFY2(!byHand.error().contains(QLatin1String("2B7E151628AED2A6ABF7158809CF4F3C")),
                 qPrintable(byHand.error()));
    }
    if (backend == QLatin1String("postgresql"))
        QVERIFY2(byHand.error().contains(
                     QRegularExpression(devEuiOf(0) + QStringLiteral("[0-9A-F]{32,}"))),
                 qPrintable(byHand.error()));
}

void LedgerTest::exportFormats_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("withKeys");
    QTest::addColumn<QString>("expected");

    QTest::newRow("csv") << false << false
                         << "dev_eui,app_eui,mcu_id,station,programmed_at,qr\n"
                            "0080E11500000000,ECECEFEBABABCCEE,00000000000000AA,\"line 1, "
                            "west\",2026-03-01T08:00:00.000Z,"
                            "LW:D0:ECECEFEBABABCCEE:0080E11500000000:A1B2C3D4\n";
    QTest::newRow("csv with keys")
        << false << true
        << "dev_eui,app_eui,app_key,mcu_id,station,programmed_at,qr\n"
           "0080E11500000000,ECECEFEBABABCCEE,2B7E151628AED2A6ABF7158809CF4F3C,00000000000000AA,"
           "\"line 1, west\",2026-03-01T08:00:00.000Z,"
           "LW:D0:ECECEFEBABABCCEE:0080E11500000000:A1B2C3D4\n";
    QTest::newRow("network") << true << false
                             << "id;dev_eui;join_eui\n"
                                "eui-0080e11500000000;0080E11500000000;ECECEFEBABABCCEE\n";
    QTest::newRow("network with keys") << true << true
                                       << "id;dev_eui;join_eui;app_key\n"
                                          "eui-0080e11500000000;0080E11500000000;ECECEFEBABABCCEE;"
                                          "2B7E151628AED2A6ABF7158809CF4F3C\n";
}

void LedgerTest::exportFormats()
{
    QFETCH(bool, network);
    QFETCH(bool, withKeys);
    QFETCH(QString, expected);
    const QList<ProgrammedRecord> records{{devEuiOf(0), QStringLiteral("ECECEFEBABABCCEE"),
                                           QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C"),
                                           DeviceA, QStringLiteral("line 1, west"),
                                           QStringLiteral("2026-03-01T08:00:00.000Z")}};
    QCOMPARE(network ? LedgerExport::networkCsv(records, withKeys)
                     : LedgerExport::plainCsv(records, withKeys, QStringLiteral("a1b2c3d4")),
             expected);
}
