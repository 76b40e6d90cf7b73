#include "tests/ledger/LedgerSealTest.h"

#include "production/ledger/KekFile.h"
#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerUrl.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/TestPrograms.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {

const QString AppKey = QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C");
const QString DeviceA = QStringLiteral("00000000000000AA");
const QString DeviceB = QStringLiteral("00000000000000BB");
const QStringList Tables{QStringLiteral("ledger_version"), QStringLiteral("ledger_meta"),
                         QStringLiteral("pools"),          QStringLiteral("records"),
                         QStringLiteral("runs"),           QStringLiteral("journal_head")};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int modeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The form in which `appKey` shows in raw storage, or empty: hexadecimal in
// either case, or its 16 bytes.
QString keyIn(const QByteArray& raw, const QString& appKey)
{
    const QByteArray hex = appKey.toLatin1();
    if (raw.contains(hex.toUpper()))
        return QStringLiteral("upper-case text");
    if (raw.contains(hex.toLower()))
        return QStringLiteral("lower-case text");
    if (raw.contains(QByteArray::fromHex(hex)))
        return QStringLiteral("bytes");
    return QString();
}

LedgerConnection* openByHand(LedgerConnection& connection, const QString& url)
{
    QString error;
    return connection.open(*LedgerUrl::parse(url, &error), false) ? &connection : nullptr;
}

// Every table's every value, as the database gives them to any client.
QByteArray everyTable(const QString& url)
{
    LedgerConnection connection;
    QByteArray all;
    if (!openByHand(connection, url))
        return all;
    for (const QString& table : Tables) {
        const std::optional<LedgerRows> rows =
            connection.run(QStringLiteral("SELECT * FROM ") + table);
        for (const QVariantList& row : rows.value_or(LedgerRows()).rows)
            for (const QVariant& value : row)
                all += value.toByteArray() + '\n';
    }
    return all;
}

QString sqlitePath(const QString& url)
{
    return url.mid(int(qstrlen("sqlite:")));
}

QString databaseOf(const QString& url)
{
    return url.section(QLatin1Char('/'), -1);
}

// An SQLite ledger's bytes on disk, with its -wal, -shm and -journal files.
QByteArray sqliteFiles(const QString& url)
{
    QByteArray all;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        all += readFile(sqlitePath(url) + QLatin1String(suffix));
    return all;
}

QStringList ledgerArgs(const QString& url, const QStringList& words)
{
    return QStringList{QStringLiteral("ledger")} + words +
           QStringList{QStringLiteral("--ledger"), url};
}

LedgerRun runOf(const QString& mcuId, const QString& verdict)
{
    LedgerRun run;
    run.time = QDateTime::currentDateTimeUtc();
    run.started = run.time.addSecs(-20);
    run.station = QStringLiteral("station-1");
    run.model = 5;
    run.variant = 40;
    run.mcuId = mcuId;
    run.devEui = devEuiOf(0);
    run.verdict = verdict;
    run.labels = 2;
    run.labelCheck = QStringLiteral("matched");
    return run;
}

// A station's run against the simulated test firmware: the status, and
// whether anything reached the device.
struct StationRun
{
    int status = -1;
    QString err;
    bool deviceAsked = true;
};

StationRun station(const QString& url, const QStringList& more, const QString& labels)
{
    DevsimProcess device(
        {QStringLiteral("--test-firmware"), QStringLiteral("--model"), QStringLiteral("5")});
    StationRun result;
    if (!device.started())
        return result;
    const ProgramRun run =
        runCli(QStringList{QStringLiteral("production"), QStringLiteral("--port"),
                           device.slavePath(), QStringLiteral("--model"), QStringLiteral("5"),
                           QStringLiteral("--ledger"), url, QStringLiteral("--label-dir"), labels} +
               more);
    result.status = run.status;
    result.err = textOf(run.err);
    result.deviceAsked = !device.takeLines().filter(QStringLiteral("rx ")).isEmpty();
    return result;
}

enum Forgery
{
    PlainChainRecomputed,
    CopiedFromAnotherLedger,
    LastRowRemovedHeadLowered
};

// What a writer without the KEK could do with the chain of a clear journal:
// row 2's verdict changed, rows 2 to 4 and the head linked again by plain SHA-256.
bool recomputePlainChain(LedgerConnection& byHand)
{
    const std::optional<LedgerRows> rows = byHand.run(QStringLiteral(
        "SELECT seq, station, at, model, variant, mcu_id, dev_eui, verdict, labels, hash "
        "FROM runs ORDER BY seq"));
    if (!rows || rows->rows.size() < 2)
        return false;
    QString previous = rows->first().last().toString();
    for (int index = 1; index < rows->rows.size(); ++index) {
        QVariantList row = rows->rows.at(index);
        if (index == 1)
            row[7] = QStringLiteral("passed");
        QStringList fields;
        for (int column = 0; column < 9; ++column)
            fields << row.at(column).toString();
        previous = QString::fromLatin1(
            QCryptographicHash::hash(previous.toLatin1() + fields.join(QChar(0x1F)).toUtf8(),
                                     QCryptographicHash::Sha256)
                .toHex());
        if (!byHand.run(QStringLiteral("UPDATE runs SET verdict = ?, hash = ? WHERE seq = ?"),
                        {row.at(7), previous, row.at(0)}))
            return false;
    }
    return byHand.run(QStringLiteral("UPDATE journal_head SET last_hash = ?"), {previous})
        .has_value();
}

// Another ledger's whole journal, valid under its own journal key, in place of this one's.
bool copyJournal(LedgerConnection& from, LedgerConnection& to)
{
    const QString columns = QStringLiteral("seq, station, at, model, variant, mcu_id, dev_eui, "
                                           "verdict, labels, started, label_check, hash");
    const std::optional<LedgerRows> rows =
        from.run(QStringLiteral("SELECT %1 FROM runs ORDER BY seq").arg(columns));
    const std::optional<LedgerRows> head =
        from.run(QStringLiteral("SELECT last_seq, last_hash FROM journal_head"));
    if (!rows || !head || !to.runPlain(QStringLiteral("DELETE FROM runs")))
        return false;
    for (const QVariantList& row : rows->rows) {
        if (!to.run(QStringLiteral("INSERT INTO runs (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?)")
                        .arg(columns),
                    row))
            return false;
    }
    return to
        .run(QStringLiteral("UPDATE journal_head SET last_seq = ?, last_hash = ?"), head->first())
        .has_value();
}

} // namespace

void LedgerSealTest::initTestCase()
{
    QString why;
    QVERIFY2(fixture.start(&why), qPrintable(why));
}

// A KEK file named `name`, holding as `kind` says: "sample" (the ledgers'
// own), "new" (a fresh one), or the text given.
QString LedgerSealTest::kekFile(const QString& kind, const QString& name, int mode)
{
    const QString path = fixture.path(name + QStringLiteral(".kek"));
    QFile::remove(path);
    QString error;
    if (kind == QLatin1String("new"))
        KekFile::create(path, &error);
    else if (kind == QLatin1String("sample"))
        writeFile(path, readFile(sampleKek().path));
    else
        writeFile(path, kind.toLatin1());
    ::chmod(QFile::encodeName(path).constData(), mode_t(mode));
    return path;
}

QString LedgerSealTest::clearLedgerCopy()
{
    static int made = 0;
    const QString path = fixture.path(QStringLiteral("clear%1.db").arg(++made));
    if (!QFile::copy(QFINDTESTDATA("data/clear-ledger.db"), path))
        return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return QStringLiteral("sqlite:") + path;
}

void LedgerSealTest::rawDatabaseHoldsNoKey_data()
{
    QTest::addColumn<QString>("backend");
    LedgerFixture::addBackendRows("", [](QTestData&) {});
}

// After import, takes, a run and a release, nothing a database user, a dump
// or the file on disk holds is an AppKey.
void LedgerSealTest::rawDatabaseHoldsNoKey()
{
    QFETCH(QString, backend);
    const QString url = fixture.freshLedger(backend);
    const QString keys = fixture.path(backend + QStringLiteral("-raw.txt"));
    QVERIFY(writeFile(keys, keysFileText(3) + keysLine(3, DeviceB).toLatin1() + '\n'));
    QCOMPARE(runCli(ledgerArgs(url, {QStringLiteral("init")})).status, 0);
    QCOMPARE(runCli(ledgerArgs(url, {QStringLiteral("import"), keys})).status, 0);
    {
        const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
        QVERIFY(ledger);
        QCOMPARE(ledger->take(DeviceA).keys.appKey, AppKey);
        QVERIFY(ledger->confirmProgrammed(DeviceA, devEuiOf(0)));
        QVERIFY(ledger->recordRun(runOf(DeviceA, QStringLiteral("passed"))));
        const QString scrapped = QStringLiteral("00000000000000CC");
        QCOMPARE(ledger->take(scrapped).status, KeyTaking::Taken);
        QCOMPARE(ledger->release(scrapped).status, ReleaseOutcome::Released);
    }
    const QByteArray tables = everyTable(url);
    QVERIFY(tables.contains(devEuiOf(3).toLatin1()));
    QVERIFY2(keyIn(tables, AppKey).isEmpty(), qPrintable(keyIn(tables, AppKey)));
    const QByteArray stored = backend == QLatin1String("postgresql")
                                  ? fixture.server().dump(databaseOf(url))
                                  : sqliteFiles(url);
    QVERIFY2(stored.contains(devEuiOf(3).toLatin1()), qPrintable(fixture.server().error()));
    QVERIFY2(keyIn(stored, AppKey).isEmpty(), qPrintable(keyIn(stored, AppKey)));
}

void LedgerSealTest::kekRefused_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("kek"); // its kind, see kekFile()
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // %1: the KEK file

    LedgerFixture::addBackendRows("another KEK", [](QTestData& row) {
        row << "new" << 0600 << 4 << "the key-encryption key %1 does not open this ledger";
    });
    LedgerFixture::addBackendRows("mode 0644", [](QTestData& row) {
        row << "sample" << 0644 << 2 << "the key-encryption key %1 has mode 0644";
    });
    LedgerFixture::addBackendRows("group may read", [](QTestData& row) {
        row << "sample" << 0640 << 2 << "the key-encryption key %1 has mode 0640";
    });
    LedgerFixture::addBackendRows("not a key", [](QTestData& row) {
        row << "0123456789abcdef" << 0600 << 2 << "%1 does not hold 64 hexadecimal digits";
    });
}

// A KEK that is not the ledger's, or not kept as a KEK must be, is named
// before anything happens: the office commands stop and a station sends
// nothing to its device.
void LedgerSealTest::kekRefused()
{
    QFETCH(QString, backend);
    QFETCH(QString, kek);
    QFETCH(int, mode);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QString url = fixture.ledgerWithKeys(backend, 2);
    const QString path =
        kekFile(kek,
                QString::fromLatin1(QTest::currentDataTag())
                    .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-")),
                mode);
    const QString expected = message.arg(path);

    const ProgramRun verify =
        runCli(ledgerArgs(url, {QStringLiteral("verify"), QStringLiteral("--kek"), path}));
    QCOMPARE(verify.status, status);
    QVERIFY2(textOf(verify.err).contains(expected), verify.err.constData());
    const StationRun run =
        station(url, {QStringLiteral("--kek"), path}, fixture.path(QStringLiteral("labels-kek")));
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(expected), qPrintable(run.err));
    QVERIFY(!run.deviceAsked);
    QCOMPARE(LedgerFixture::openLedger(url)->keysLeft(), std::optional<qint64>(2));
}

void LedgerSealTest::sealedKeyOfAnotherRecord_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<bool>("renamed"); // the DevEUI it names rewritten to the record's
    QTest::addColumn<QString>("problem");

    LedgerFixture::addBackendRows("copied", [](QTestData& row) {
        row << false
            << "the record of DevEUI " + devEuiOf(1) + " holds the sealed key of DevEUI " +
                   devEuiOf(0);
    });
    LedgerFixture::addBackendRows("copied and renamed", [](QTestData& row) {
        row << true << "the sealed key of DevEUI " + devEuiOf(1) + " does not open";
    });
}

// A sealed key copied onto another record does not open there, however the
// copy is dressed, and the station is told which records are concerned.
void LedgerSealTest::sealedKeyOfAnotherRecord()
{
    QFETCH(QString, backend);
    QFETCH(bool, renamed);
    QFETCH(QString, problem);
    const QString url = fixture.ledgerWithKeys(backend, 2);
    LedgerConnection byHand;
    QVERIFY(openByHand(byHand, url));
    const std::optional<LedgerRows> first = byHand.run(
        QStringLiteral("SELECT sealed_key FROM records WHERE dev_eui = ?"), {devEuiOf(0)});
    QVERIFY(first && !first->isEmpty());
    QString copy = first->first().at(0).toString();
    if (renamed)
        copy.replace(0, 16, devEuiOf(1));
    QVERIFY(byHand.run(QStringLiteral("UPDATE records SET sealed_key = ? WHERE dev_eui = ?"),
                       {copy, devEuiOf(1)}));

    const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
    QCOMPARE(ledger->take(DeviceA).keys.appKey, AppKey);
    const KeyTaking taking = ledger->take(DeviceB);
    QCOMPARE(taking.status, KeyTaking::NoLedger);
    QVERIFY2(taking.detail.startsWith(problem), qPrintable(taking.detail));
    QVERIFY(!taking.detail.contains(AppKey));
}

void LedgerSealTest::rekey_data()
{
    QTest::addColumn<QString>("backend");
    LedgerFixture::addBackendRows("", [](QTestData&) {});
}

// Rekeying seals every key and the journal again: the old KEK no longer opens
// the ledger, the new one opens the same keys and finds the journal intact.
void LedgerSealTest::rekey()
{
    QFETCH(QString, backend);
    const QString url = fixture.ledgerWithKeys(backend, 2);
    {
        const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
        QCOMPARE(ledger->take(DeviceA).status, KeyTaking::Taken);
        QVERIFY(ledger->confirmProgrammed(DeviceA, devEuiOf(0)));
        QVERIFY(ledger->recordRun(runOf(DeviceA, QStringLiteral("passed"))));
    }
    const QByteArray before = everyTable(url);
    const QString next = kekFile(QStringLiteral("new"), backend + QStringLiteral("-rekey"), 0600);
    const ProgramRun rekeyed =
        runCli(ledgerArgs(url, {QStringLiteral("rekey"), QStringLiteral("--new-kek"), next}));
    QVERIFY2(rekeyed.status == 0, rekeyed.err.constData());
    QVERIFY(everyTable(url) != before);

    const ProgramRun old = runCli(ledgerArgs(url, {QStringLiteral("verify")}));
    QCOMPARE(old.status, 4);
    QVERIFY2(textOf(old.err).contains(QLatin1String("does not open this ledger")),
             old.err.constData());
    const ProgramRun verified =
        runCli(ledgerArgs(url, {QStringLiteral("verify"), QStringLiteral("--kek"), next}));
    QCOMPARE(textOf(verified.out), QStringLiteral("journal intact: 1 rows\n"));
    const QString output = fixture.path(backend + QStringLiteral("-rekeyed.csv"));
    QCOMPARE(
        runCli(ledgerArgs(url, {QStringLiteral("export"), QStringLiteral("--format"),
                                QStringLiteral("csv"), QStringLiteral("--with-keys"),
                                QStringLiteral("--kek"), next, QStringLiteral("--output"), output}))
            .status,
        0);
    QVERIFY(textOf(readFile(output))
                .contains(devEuiOf(0) + QStringLiteral(",ECECEFEBABABCCEE,") + AppKey));

    KeyLedger reopened(QStringLiteral("station-2"));
    QString error;
    const KekFile kek = KekFile::read(next);
    QVERIFY(reopened.open(*LedgerUrl::parse(url, &error), &kek));
    QCOMPARE(reopened.take(DeviceB).keys.appKey, AppKey);
}

void LedgerSealTest::clearLedgerRefusesWrites_data()
{
    QTest::addColumn<QStringList>("words"); // "%KEYS%", "%OUT%": files of the test's own
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // in the output or the errors

    const QString seal = QStringLiteral("quelt-cli ledger seal --kek FILE --ledger URL");
    QTest::newRow("status") << QStringList{"status"} << 0 << "total\t1\t1\t1\t1\t0";
    QTest::newRow("export without keys")
        << QStringList{"export", "--format", "network-csv"} << 0
        << "eui-0080e11500000001;0080E11500000001;ECECEFEBABABCCEE";
    QTest::newRow("verify") << QStringList{"verify"} << 0 << "journal intact: 3 rows";
    QTest::newRow("import") << QStringList{"import", "%KEYS%"} << 2 << seal;
    QTest::newRow("release") << QStringList{"release", "--mcu-id", "00000000000000B2"} << 2 << seal;
    QTest::newRow("export with keys")
        << QStringList{"export", "--format", "csv", "--with-keys", "--output", "%OUT%"} << 2
        << seal;
    QTest::newRow("rekey") << QStringList{"rekey", "--new-kek", "%KEK%"} << 2 << seal;
    QTest::newRow("station") << QStringList{"production"} << 4 << seal;
}

// A ledger written before keys were sealed still reads, takes nothing and is
// written to by nothing but the seal; none of this changes its tables.
void LedgerSealTest::clearLedgerRefusesWrites()
{
    QFETCH(QStringList, words);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QString url = clearLedgerCopy();
    QVERIFY(!url.isEmpty());
    words.replaceInStrings(QStringLiteral("%KEYS%"), QFINDTESTDATA("data/clear-ledger-keys.txt"));
    words.replaceInStrings(QStringLiteral("%OUT%"), fixture.path(QStringLiteral("clear.csv")));
    words.replaceInStrings(QStringLiteral("%KEK%"),
                           kekFile(QStringLiteral("new"), QStringLiteral("clear"), 0600));
    const QByteArray before = readFile(sqlitePath(url));
    int exitStatus = -1;
    QString said;
    if (words == QStringList{QStringLiteral("production")}) {
        const StationRun run = station(url, {}, fixture.path(QStringLiteral("labels-clear")));
        QVERIFY(!run.deviceAsked);
        exitStatus = run.status;
        said = run.err;
    } else {
        const ProgramRun run = runCli(ledgerArgs(url, words));
        exitStatus = run.status;
        said = textOf(run.out + run.err);
    }
    QCOMPARE(exitStatus, status);
    QVERIFY2(said.contains(message), qPrintable(said));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("clear.csv"))));
    QCOMPARE(everyTable(url),
             everyTable(QStringLiteral("sqlite:") + QFINDTESTDATA("data/clear-ledger.db")));
    QCOMPARE(readFile(sqlitePath(url)), before);
}

// Sealing in place: every key sealed, the journal linked again under the
// journal key from the old head, the old keys gone from the file's bytes.
void LedgerSealTest::sealClearLedger()
{
    const QString url = clearLedgerCopy();
    const ProgramRun sealed = runCli(ledgerArgs(url, {QStringLiteral("seal")}));
    QVERIFY2(sealed.status == 0, sealed.err.constData());
    QCOMPARE(textOf(runCli(ledgerArgs(url, {QStringLiteral("verify")})).out),
             QStringLiteral("journal intact: 3 rows\n"));
    QStringList keys;
    for (int number = 0; number < 4; ++number)
        keys << QStringLiteral("2B7E151628AED2A6ABF7158809CF4F%1")
                    .arg(number, 2, 10, QLatin1Char('0'));
    const QByteArray stored = sqliteFiles(url) + everyTable(url);
    for (const QString& key : keys)
        QVERIFY2(keyIn(stored, key).isEmpty(), qPrintable(key + ": " + keyIn(stored, key)));

    const QString output = fixture.path(QStringLiteral("sealed.csv"));
    QCOMPARE(runCli(ledgerArgs(url, {QStringLiteral("export"), QStringLiteral("--format"),
                                     QStringLiteral("network-csv"), QStringLiteral("--with-keys"),
                                     QStringLiteral("--output"), output}))
                 .status,
             0);
    const QString exported = textOf(readFile(output));
    QVERIFY2(exported.contains(devEuiOf(0) + QStringLiteral(";ECECEFEBABABCCEE;") + keys.at(0)) &&
                 exported.contains(devEuiOf(1) + QStringLiteral(";ECECEFEBABABCCEE;") + keys.at(1)),
             qPrintable(exported));
    {
        const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
        QVERIFY(ledger);
        const KeyTaking taking = ledger->take(DeviceA);
        QCOMPARE(taking.keys.devEui, devEuiOf(3));
        QCOMPARE(taking.keys.appKey, keys.at(3));
        QCOMPARE(ledger->release(QStringLiteral("00000000000000B2")).status,
                 ReleaseOutcome::Released);
        QCOMPARE(ledger->verify().rows, qint64(4));
    }
    const ProgramRun again = runCli(ledgerArgs(url, {QStringLiteral("seal")}));
    QCOMPARE(again.status, 2);
    QVERIFY2(textOf(again.err).contains(QLatin1String("sealed already")), again.err.constData());

    // The first new link holds the old journal's head: without it the chain does not start.
    LedgerConnection byHand;
    QVERIFY(openByHand(byHand, url));
    QVERIFY(byHand.runPlain(QStringLiteral("UPDATE ledger_meta SET journal_origin = ''")));
    const ProgramRun verify = runCli(ledgerArgs(url, {QStringLiteral("verify")}));
    QCOMPARE(verify.status, 1);
    QCOMPARE(textOf(verify.out), QStringLiteral("journal row 1 was changed\n"));
}

void LedgerSealTest::journalForgeries_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("forgery");
    QTest::addColumn<QString>("verdict");

    LedgerFixture::addBackendRows(
        "verdict changed, plain SHA-256 chain recomputed",
        [](QTestData& row) { row << int(PlainChainRecomputed) << "journal row 2 was changed"; });
    LedgerFixture::addBackendRows("journal copied from another ledger", [](QTestData& row) {
        row << int(CopiedFromAnotherLedger) << "journal row 1 was changed";
    });
    LedgerFixture::addBackendRows("last row removed, head's count lowered", [](QTestData& row) {
        row << int(LastRowRemovedHeadLowered) << "journal row 4 is missing";
    });
}

// Whoever can write the database but holds no KEK cannot make a changed
// journal hold: verify names the first row concerned.
void LedgerSealTest::journalForgeries()
{
    QFETCH(QString, backend);
    QFETCH(int, forgery);
    QFETCH(QString, verdict);
    const QString url = fixture.freshLedger(backend);
    const QString other = fixture.freshLedger(backend);
    const QStringList verdicts{"passed", "test failed", "passed", "key write failed"};
    for (const QString& ledgerUrl : {url, other}) {
        const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(ledgerUrl);
        QVERIFY(ledger);
        for (const QString& runVerdict : verdicts)
            QVERIFY(ledger->recordRun(runOf(DeviceA, runVerdict)));
    }
    LedgerConnection byHand, otherByHand;
    QVERIFY(openByHand(byHand, url) && openByHand(otherByHand, other));
    switch (Forgery(forgery)) {
    case PlainChainRecomputed:
        QVERIFY(recomputePlainChain(byHand));
        break;
    case CopiedFromAnotherLedger:
        QVERIFY2(copyJournal(otherByHand, byHand), qPrintable(byHand.error()));
        break;
    case LastRowRemovedHeadLowered:
        QVERIFY(byHand.runPlain(QStringLiteral("DELETE FROM runs WHERE seq = 4")));
        QVERIFY(byHand.runPlain(QStringLiteral("UPDATE journal_head SET last_seq = 3")));
        break;
    }
    const ProgramRun verify = runCli(ledgerArgs(url, {QStringLiteral("verify")}));
    QCOMPARE(verify.status, 1);
    QCOMPARE(textOf(verify.out), verdict + QLatin1Char('\n'));
    QCOMPARE(textOf(runCli(ledgerArgs(other, {QStringLiteral("verify")})).out),
             QStringLiteral("journal intact: 4 rows\n"));
}

// An auditor's role may read and nothing else: it opens the ledger, which
// creates nothing, for its state, its journal and its exports.
void LedgerSealTest::readOnlyRole()
{
    const QString url = fixture.ledgerWithKeys(QStringLiteral("postgresql"), 2);
    {
        const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
        QCOMPARE(ledger->take(DeviceA).status, KeyTaking::Taken);
        QVERIFY(ledger->confirmProgrammed(DeviceA, devEuiOf(0)));
        QVERIFY(ledger->recordRun(runOf(DeviceA, QStringLiteral("passed"))));
    }
    const QString database = databaseOf(url);
    QVERIFY2(
        fixture.server().runSql(
            database, {QStringLiteral("CREATE ROLE auditor LOGIN PASSWORD '%1'")
                           .arg(QString::fromLatin1(qgetenv("PGPASSWORD"))),
                       QStringLiteral("GRANT USAGE ON SCHEMA public TO auditor"),
                       QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO auditor")}),
        qPrintable(fixture.server().error()));
    const QString auditor = fixture.server().url(database, QStringLiteral("auditor"));

    const ProgramRun status = runCli(ledgerArgs(auditor, {QStringLiteral("status")}));
    QVERIFY2(status.status == 0, status.err.constData());
    QVERIFY(textOf(status.out).contains(QLatin1String("total\t1\t0\t1\t0\t0")));
    const ProgramRun verify = runCli(ledgerArgs(auditor, {QStringLiteral("verify")}));
    QVERIFY2(verify.status == 0, verify.err.constData());
    QCOMPARE(textOf(verify.out), QStringLiteral("journal intact: 1 rows\n"));
    const QString output = fixture.path(QStringLiteral("auditor.csv"));
    const ProgramRun exported = runCli(ledgerArgs(
        auditor, {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("csv"),
                  QStringLiteral("--with-keys"), QStringLiteral("--output"), output}));
    QVERIFY2(exported.status == 0, exported.err.constData());
    QVERIFY(textOf(readFile(output))
                .contains(devEuiOf(0) + QStringLiteral(",ECECEFEBABABCCEE,") + AppKey));
    const ProgramRun release = runCli(
        ledgerArgs(auditor, {QStringLiteral("release"), QStringLiteral("--mcu-id"), DeviceA}));
    QCOMPARE(release.status, 4);
    QVERIFY2(textOf(release.err).contains(QLatin1String("permission denied")),
             release.err.constData());
}

// The server logs a failing statement with the values bound to it: those
// are sealed, so no key reaches the log.
void LedgerSealTest::serverLogHoldsNoKey()
{
    const QString url = fixture.ledgerWithKeys(QStringLiteral("postgresql"), 1);
    QCOMPARE(LedgerFixture::openLedger(url)->take(DeviceA).status, KeyTaking::Taken);
    const QString ownKey = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    const QString keys = fixture.path(QStringLiteral("log-keys.txt"));
    QVERIFY(writeFile(keys, keysLine(5, DeviceA).replace(AppKey, ownKey).toLatin1() + '\n'));
    const ProgramRun import = runCli(ledgerArgs(url, {QStringLiteral("import"), keys}));
    QCOMPARE(import.status, 2);
    QVERIFY2(
        textOf(import.err).contains(QLatin1String("device 00000000000000AA has another record")),
        import.err.constData());
    const QByteArray log = fixture.server().log();
    QVERIFY2(log.contains(devEuiOf(5).toLatin1()), "the failing statement's values are logged");
    QVERIFY2(keyIn(log, ownKey).isEmpty(), qPrintable(keyIn(log, ownKey)));
    QVERIFY2(keyIn(log, AppKey).isEmpty(), qPrintable(keyIn(log, AppKey)));
}

void LedgerSealTest::importPassedList_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<bool>("passedList");
    QTest::addColumn<int>("assigned");
    QTest::addColumn<int>("programmed");
    QTest::addColumn<int>("release"); // exit status of releasing the device that never passed
    QTest::addColumn<QString>("said");

    LedgerFixture::addBackendRows("with the list of passes", [](QTestData& row) {
        row << true << 1 << 1 << 0
            << "1 records handed out to devices that never passed are assigned";
    });
    LedgerFixture::addBackendRows("without it", [](QTestData& row) {
        row << false << 0 << 2 << 2 << ".passed is missing: the file's 2 used records";
    });
}

// A record handed out to a device that never passed comes in assigned, so
// that release gives it back; without the list of passes nothing can tell.
void LedgerSealTest::importPassedList()
{
    QFETCH(QString, backend);
    QFETCH(bool, passedList);
    QFETCH(int, assigned);
    QFETCH(int, programmed);
    QFETCH(int, release);
    QFETCH(QString, said);
    const QString url = fixture.freshLedger(backend);
    const QString keys = fixture.path(backend + QStringLiteral("-passes-%1.txt").arg(passedList));
    QVERIFY(writeFile(
        keys, (keysLine(0, DeviceA) + '\n' + keysLine(1, DeviceB) + '\n' + keysLine(2) + '\n')
                  .toLatin1()));
    QFile::remove(keys + QStringLiteral(".passed"));
    if (passedList)
        QVERIFY(writeFile(keys + QStringLiteral(".passed"), DeviceA.toLatin1() + '\n'));
    QCOMPARE(runCli(ledgerArgs(url, {QStringLiteral("init")})).status, 0);
    const ProgramRun import = runCli(ledgerArgs(url, {QStringLiteral("import"), keys}));
    QCOMPARE(import.status, 0);
    QVERIFY2(textOf(import.out + import.err).contains(said), import.err.constData());
    const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
    const PoolStatus pool = ledger->status()->first();
    QCOMPARE(pool.assigned, qint64(assigned));
    QCOMPARE(pool.programmed, qint64(programmed));
    QCOMPARE(
        runCli(ledgerArgs(url, {QStringLiteral("release"), QStringLiteral("--mcu-id"), DeviceB}))
            .status,
        release);
    QCOMPARE(
        runCli(ledgerArgs(url, {QStringLiteral("release"), QStringLiteral("--mcu-id"), DeviceA}))
            .status,
        2);
}

// A new SQLite ledger and the files SQLite keeps beside it are its owner's
// alone whatever the umask; one that others may read is named.
void LedgerSealTest::ownerOnlyFiles()
{
    const mode_t umaskBefore = ::umask(022);
    const QString url = fixture.freshLedger(QStringLiteral("sqlite"));
    const QString path = sqlitePath(url);
    QCOMPARE(runCli(ledgerArgs(url, {QStringLiteral("init")})).status, 0);
    QVERIFY(fillLedger(url, 1));
    {
        const std::unique_ptr<KeyLedger> ledger = LedgerFixture::openLedger(url);
        QCOMPARE(ledger->take(DeviceA).status, KeyTaking::Taken);
        for (const char* suffix : {"", "-wal", "-shm"})
            QCOMPARE(modeOf(path + QLatin1String(suffix)), 0600);
        QVERIFY(ledger->warning().isEmpty());
    }
    ::umask(umaskBefore);
    QVERIFY(QFile::setPermissions(path,
                                  QFile::permissions(path) | QFile::ReadOther | QFile::ReadGroup));
    const ProgramRun status = runCli(ledgerArgs(url, {QStringLiteral("status")}));
    QCOMPARE(status.status, 0);
    QVERIFY2(
        textOf(status.err)
            .contains(QStringLiteral("warning: others may read the ledger's files: %1 (mode 0644)")
                          .arg(path)),
        status.err.constData());
}
