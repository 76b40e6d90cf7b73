#include "params/core/ModelParameters.h"
#include "tests/support/CliProcess.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/FirmwareImage.h"
#include "tests/support/RunTestClasses.h"
#include "tests/support/TestPrograms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class CliTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identify_data();
    void identify();
    void identifyLeavesUnreadValuesNull();
    void settingsRoundTrip();
    void settingsWithoutModelAreForTheDevice();
    void verifiedSet_data();
    void verifiedSet();
    void malformedAnswers_data();
    void malformedAnswers();
    void rulesHoldOnTheCommandLine_data();
    void rulesHoldOnTheCommandLine();
    void keysOnlyIntoAFile_data();
    void keysOnlyIntoAFile();
    void identityStaysWithDevice_data();
    void identityStaysWithDevice();
    void settingsDiff_data();
    void settingsDiff();
    void historyRestores();
    void badSettingsSendNothing_data();
    void badSettingsSendNothing();
    void passwordFlows_data();
    void passwordFlows();
    void commandsOfGasMeterAreKicked();
    void linkFailures_data();
    void linkFailures();
    void portsListSimulatedEntries();
    void usageErrors_data();
    void usageErrors();
    void firmwareUpdate_data();
    void firmwareUpdate();
    void firmwareRecovery_data();
    void firmwareRecovery();
    void badInputFiles_data();
    void badInputFiles();

private:
    QTemporaryDir dataHome; // the backups of every write made here
};

void CliTest::initTestCase()
{
    QVERIFY(dataHome.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
}

namespace {

constexpr int FirmwareSize = 2500;

QString writeFirmware(const QTemporaryDir& dir)
{
    return writeFirmwareFile(dir, QStringLiteral("image.qbf"), firmwareImage(FirmwareSize));
}

bool tookTheFile(DevsimProcess& simulator)
{
    const QString taken = firmwareTakenLine(firmwareImage(FirmwareSize));
    return QTest::qWaitFor([&] { return simulator.takeLines().contains(taken); }, 2000);
}

} // namespace

void CliTest::identify_data()
{
    QTest::addColumn<QStringList>("simulatorArgs");
    QTest::addColumn<QStringList>("cliArgs");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("name");

    QTest::newRow("PK-20") << QStringList{"--model", "1"} << QStringList{} << 1 << "Quelt PK-20";
    QTest::newRow("gas meter by name at 9600")
        << QStringList{"--model", "16"} << QStringList{"--model", "16"} << 16 << "Quelt GZHE/GZGE";
    QTest::newRow("second gas meter code")
        << QStringList{"--model", "50"} << QStringList{"--model", "50"} << 50 << "Quelt GZHE/GZGE";
    QTest::newRow("GX-3 echo line")
        << QStringList{"--model", "28"} << QStringList{"--model", "28"} << 28 << "Quelt GX-3";
    QTest::newRow("answers in pieces with text between")
        << QStringList{"--model", "2", "--split", "--noise", "--latency-ms", "20"} << QStringList{}
        << 2 << "Quelt PK-24";
    QTest::newRow("damaged answers are repeated")
        << QStringList{"--model", "27", "--corrupt-every", "4"} << QStringList{} << 27
        << "Quelt Kivo-HT10";
}

void CliTest::identify()
{
    QFETCH(QStringList, simulatorArgs);
    QFETCH(QStringList, cliArgs);
    QFETCH(int, model);
    QFETCH(QString, name);

    DevsimProcess simulator(simulatorArgs + QStringList{"--firmware", "fw 3.4.1"});
    QVERIFY(simulator.started());
    const CliRun run = runCli(portArgs(simulator, cliArgs + QStringList{"identify"}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QJsonObject device = run.json().object();
    QCOMPARE(device.value("port").toString(), simulator.slavePath());
    QCOMPARE(device.value("model").toInt(), model);
    QCOMPARE(device.value("name").toString(), name);
    QCOMPARE(device.value("firmware").toString(), QStringLiteral("fw 3.4.1"));
    QCOMPARE(device.value("deveui").toString().size(), 16);
    QCOMPARE(device.value("joined").toBool(), false);
    QCOMPARE(device.value("freq_plans").toArray(), (QJsonArray{1, 2, 3, 12}));
}

void CliTest::identifyLeavesUnreadValuesNull()
{
    // The TK-80 has no state list, so the link reads none of its state values.
    DevsimProcess simulator({"--model", "15"});
    const CliRun run = runCli(portArgs(simulator, {"identify"}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QJsonObject device = run.json().object();
    QCOMPARE(device.value("model").toInt(), 15);
    QCOMPARE(device.value("name").toString(), QStringLiteral("Quelt TK-80"));
    for (const char* unread : {"firmware", "deveui", "joined"})
        QVERIFY2(device.value(QLatin1String(unread)).isNull(), unread);
    QCOMPARE(device.value("freq_plans").toArray(), (QJsonArray{1, 2, 3, 12}));
}

void CliTest::settingsRoundTrip()
{
    DevsimProcess simulator({"--model", "7"});
    const CliRun before = runCli(portArgs(simulator, {"settings", "get"}));
    QVERIFY2(before.exitCode == 0, qPrintable(before.err));
    const QJsonObject params = before.json().object().value("params").toObject();
    QCOMPARE(params.size(), 18); // 23 settings, the keys and addresses (57 to 61) left out
    QCOMPARE(params.value("80").toString(), QStringLiteral("D8")); // -40 degrees
    QCOMPARE(params.value("16").toString(), QStringLiteral("04"));
    simulator.takeLines();

    const QByteArray change = R"({"model": 7, "params": {"16": "01", "55": "4C01", "80": "F6"}})";
    const CliRun set = runCli(portArgs(simulator, {"settings", "set", "-"}), change);
    QVERIFY2(set.exitCode == 0, qPrintable(set.err));
    QVERIFY(simulator.takeLines().contains(QStringLiteral("rx 10 23")));

    const CliRun after = runCli(portArgs(simulator, {"settings", "get"}));
    QJsonObject expected = params;
    expected.insert("16", "01");
    expected.insert("55", "4C01");
    expected.insert("80", "F6");
    QCOMPARE(after.json().object().value("params").toObject(), expected);
}

void CliTest::settingsWithoutModelAreForTheDevice()
{
    // 64, the hub uplink, is no setting of the PK-20 the search starts from;
    // neither the file nor the command line names a model.
    DevsimProcess simulator({"--model", "21"});
    const CliRun run =
        runCli(portArgs(simulator, {"settings", "set", "-"}), R"({"params": {"64": "01"}})");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(simulator.takeLines().contains(QStringLiteral("rx 10 33")));
}

void CliTest::verifiedSet_data()
{
    QTest::addColumn<QStringList>("simulatorArgs");
    QTest::addColumn<QStringList>("setArgs");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("period"); // what the device holds in 16 afterwards

    const QStringList set{"settings", "set", "-"};
    QTest::newRow("kept") << QStringList{} << set << 0 << "" << QByteArray("\x01");
    QTest::newRow("changed by the device")
        << QStringList{"--alter-on-write", "16=07"} << set << 1
        << "parameter 16 differs: written 01, read back 07" << QByteArray("\x07");
    QTest::newRow("changed by the device, not verified")
        << QStringList{"--alter-on-write", "16=07"} << set + QStringList{"--no-verify"} << 0 << ""
        << QByteArray("\x07");
    QTest::newRow("a value read with the wrong size")
        << QStringList{"--wrong-size", "4"} << set << 1 << "parameter(s) 4 could not be read"
        << QByteArray("\x04");
}

void CliTest::verifiedSet()
{
    QFETCH(QStringList, simulatorArgs);
    QFETCH(QStringList, setArgs);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QByteArray, period);

    DevsimProcess simulator(QStringList{"--model", "1"} + simulatorArgs);
    const CliRun run = runCli(portArgs(simulator, setArgs), R"({"params": {"16": "01"}})");
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(simulator.storedValue(16), period);
}

void CliTest::malformedAnswers_data()
{
    QTest::addColumn<QStringList>("simulatorArgs");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("blocks");            // settings blocks the device took
    QTest::addColumn<QByteArray>("periodHeld"); // 16 on the device afterwards
    QTest::addColumn<QByteArray>("modeHeld");   // 49 on the device afterwards

    // Each answer comes in a frame whose checksum holds: only its content is wrong.
    const QStringList commands[] = {{"settings", "set", "PROFILE"},
                                    {"fleet", "apply", "PROFILE", "--ports", "PORT"}};
    for (const QStringList& command : commands) {
        for (const char* kind : {"short", "unknown", "other"}) {
            const QString fault = QStringLiteral("49=%1").arg(QLatin1String(kind));
            QTest::addRow("%s, %s answer before the write", qPrintable(command.first()), kind)
                << QStringList{"--malformed-answer", fault} << command
                << "parameter(s) 49 could not be read" << 0 << QByteArray("\x04")
                << QByteArray("\x04");
            // The device did not keep 49, and says so in a broken answer.
            QTest::addRow("%s, %s answer in the read-back", qPrintable(command.first()), kind)
                << QStringList{"--alter-on-write", "49=07", "--malformed-answer", fault,
                               "--malformed-after-write"}
                << command << (command.first() == "settings" ? "parameter 49 differs"
                                                             : "read back otherwise: 49")
                << 1 << QByteArray("\x01") << QByteArray("\x07");
        }
    }
}

void CliTest::malformedAnswers()
{
    QFETCH(QStringList, simulatorArgs);
    QFETCH(QStringList, command);
    QFETCH(QString, message);
    QFETCH(int, blocks);
    QFETCH(QByteArray, periodHeld);
    QFETCH(QByteArray, modeHeld);

    DevsimProcess simulator(QStringList{"--model", "1"} + simulatorArgs);
    QTemporaryDir dir;
    const QString profile = dir.filePath("profile.json");
    QFile file(profile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"model": 1, "params": {"16": "01"}})");
    file.close();
    command.replaceInStrings(QRegularExpression("^PROFILE$"), profile);
    command.replaceInStrings(QRegularExpression("^PORT$"), simulator.slavePath());
    const QStringList args = command.first() == "settings" ? portArgs(simulator, command) : command;

    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, 1);
    const QString said = run.err + QString::fromUtf8(run.out);
    QVERIFY2(said.contains(message), qPrintable(said));
    // The stored values are asked first: the answers bring the trace up to date.
    QCOMPARE(simulator.storedValue(16), periodHeld);
    QCOMPARE(simulator.storedValue(49), modeHeld);
    QCOMPARE(simulator.received(10).size(), blocks);
}

void CliTest::rulesHoldOnTheCommandLine_data()
{
    QTest::addColumn<QStringList>("command"); // PROFILE, PORT: put in by the test
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QStringList set{"settings", "set", "PROFILE"};
    const QStringList apply{"fleet", "apply", "PROFILE", "--ports", "PORT"};
    const QStringList diff{"settings", "diff", "PROFILE"};
    const QByteArray temperature = R"({"model": 37, "params": {"80": "50", "81": "10"}})";
    const QByteArray noise = R"({"model": 37, "params": {"115": "7F", "116": "01"}})";
    const QByteArray equal = R"({"model": 37, "params": {"80": "0A", "81": "0A"}})";
    const QByteArray lowOnly = R"({"model": 37, "params": {"80": "14"}})";
    const QString temperatureRule = "80, 81: the low limit must be below the high limit";
    const struct
    {
        const char* name;
        QStringList command;
        QByteArray profile;
        int exitCode;
        QString message;
    } rows[] = {
        {"set: temperature low above high", set, temperature, 2, temperatureRule},
        {"apply: temperature low above high", apply, temperature, 2, temperatureRule},
        {"diff: temperature low above high", diff, temperature, 2, temperatureRule},
        {"set: noise low above high", set, noise, 2, "115, 116: the low limit"},
        {"apply: noise low above high", apply, noise, 2, "115, 116: the low limit"},
        {"set: equal limits", set, equal, 2, "(low 10, high 10)"},
        // The document's low limit against the high one the device holds.
        {"set: low limit above the device's high one", set, lowOnly, 2, temperatureRule},
        {"apply: low limit above the device's high one", apply, lowOnly, 1,
         "the profile breaks a rule (80, 81"},
        {"diff: low limit above the device's high one", diff, lowOnly, 2, temperatureRule},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.command << row.profile << row.exitCode << row.message;
    // Temperatures are signed: -10 is below 5.
    QTest::newRow("set: signed limits in order are written")
        << set << QByteArray(R"({"model": 37, "params": {"80": "F6", "81": "05"}})") << 0
        << QString();
}

// The window's rules hold for a document on the command line: a value that
// breaks one is refused and nothing reaches the device.
void CliTest::rulesHoldOnTheCommandLine()
{
    QFETCH(QStringList, command);
    QFETCH(QByteArray, profile);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    // The device's high temperature limit is 10 degrees.
    DevsimProcess simulator({"--model", "37"});
    simulator.control("set 81 0A");
    const QByteArray held80 = simulator.storedValue(80);
    QTemporaryDir dir;
    const QString path = dir.filePath("profile.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(profile);
    file.close();
    command.replaceInStrings(QRegularExpression("^PROFILE$"), path);
    command.replaceInStrings(QRegularExpression("^PORT$"), simulator.slavePath());
    const CliRun run = runCli(command.first() == "settings"
                                  ? portArgs(simulator, QStringList{"--model", "37"} + command)
                                  : command);
    QCOMPARE(run.exitCode, exitCode);
    const QString said = run.err + QString::fromUtf8(run.out);
    QVERIFY2(said.contains(message), qPrintable(said));
    if (exitCode == 0)
        return;
    QCOMPARE(simulator.storedValue(80), held80);
    QCOMPARE(simulator.storedValue(81), QByteArray("\x0A"));
    QCOMPARE(simulator.received(10).size(), 0);
}

void CliTest::keysOnlyIntoAFile_data()
{
    QTest::addColumn<QStringList>("args"); // FILE: a file that exists, readable by all
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const QStringList identity{"57", "58", "59", "60", "61"};
    const QStringList stateKeys{"1003", "1005", "1006"};
    QTest::newRow("settings get leaves identity out")
        << QStringList{"settings", "get"} << 0 << QStringList{"16"} << identity;
    QTest::newRow("settings get with keys needs a file")
        << QStringList{"settings", "get", "--with-keys"} << 2 << QStringList() << QStringList();
    QTest::newRow("settings get with keys into a file")
        << QStringList{"settings", "get", "--with-keys", "--output", "FILE"} << 0
        << identity + QStringList{"16"} << QStringList();
    QTest::newRow("state leaves the keys out")
        << QStringList{"state"} << 0 << QStringList{"1001", "1004"} << stateKeys;
    QTest::newRow("state with keys needs a file")
        << QStringList{"state", "--with-keys"} << 2 << QStringList() << QStringList();
    QTest::newRow("state with keys into a file")
        << QStringList{"--port", "PORT", "state", "--output=FILE", "--with-keys"} << 0
        << stateKeys << QStringList();
    QTest::newRow("state into a file, without keys")
        << QStringList{"state", "--output", "FILE"} << 0 << QStringList{"1001"} << stateKeys;
}

// Keys reach no terminal or pipe: only a file that its owner alone can read.
void CliTest::keysOnlyIntoAFile()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    DevsimProcess simulator({"--model", "1"});
    simulator.control("set 58 000102030405060708090A0B0C0D0E0F");
    QTemporaryDir dir;
    const QString path = dir.filePath("out.json");
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("{}");
    existing.close();
    QVERIFY(existing.setPermissions(existing.permissions() | QFileDevice::ReadOther));
    const bool toFile = args.contains("FILE") || args.contains("--output=FILE");
    args.replaceInStrings(QRegularExpression("^FILE$"), path);
    args.replaceInStrings(QRegularExpression("^--output=FILE$"), "--output=" + path);
    args.replaceInStrings(QRegularExpression("^PORT$"), simulator.slavePath());

    const CliRun run = runCli(args.contains(simulator.slavePath()) ? args : portArgs(simulator, args));
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0) {
        QVERIFY2(run.err.contains("--output FILE"), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // Nothing was asked of the device (its answer brings the trace up to date).
        QVERIFY(!simulator.storedValue(58).isEmpty());
        QCOMPARE(simulator.received().size(), 0);
        return;
    }
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray document = toFile ? written.readAll() : run.out;
    if (toFile) {
        QVERIFY(run.out.isEmpty());
        // QFile's owner bits are 0x6000 and 0x0600 for us; group and others get nothing.
        QCOMPARE(written.permissions() & 0x00FF, QFileDevice::Permissions());
        QVERIFY(written.permissions() & QFileDevice::ReadOwner);
    }
    const QJsonObject params = QJsonDocument::fromJson(document).object().value("params").toObject();
    for (const QString& id : present)
        QVERIFY2(params.contains(id), qPrintable(id));
    for (const QString& id : absent)
        QVERIFY2(!params.contains(id), qPrintable(id));
    if (present.contains("58"))
        QCOMPARE(params.value("58").toString(), QStringLiteral("000102030405060708090A0B0C0D0E0F"));
}

void CliTest::identityStaysWithDevice_data()
{
    QTest::addColumn<bool>("withKeys");
    QTest::newRow("the second device keeps its own") << false;
    QTest::newRow("with keys, as asked") << true;
}

// A document with every setting of one device, written to another.
void CliTest::identityStaysWithDevice()
{
    QFETCH(bool, withKeys);
    DevsimProcess first({"--model", "1"});
    DevsimProcess second({"--model", "1"});
    QVERIFY(first.started() && second.started());
    const QByteArray firstKey = "000102030405060708090A0B0C0D0E0F";
    first.control("set 58 " + firstKey);
    first.control("set 61 0A0B0C0D");
    first.control("set 16 01");
    QVERIFY(first.storedValue(58) != second.storedValue(58));
    QTemporaryDir dir;
    const QString path = dir.filePath("first.json");
    const CliRun get =
        runCli(portArgs(first, {"settings", "get", "--with-keys", "--output", path}));
    QVERIFY2(get.exitCode == 0, qPrintable(get.err));
    QVector<QByteArray> secondOwn;
    for (uint16_t id = 57; id <= 61; ++id)
        secondOwn.append(second.storedValue(id));

    const QStringList set{"settings", "set", path};
    const CliRun run = runCli(portArgs(second, withKeys ? set + QStringList{"--with-keys"} : set));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err.contains("Ignored in the document: 57, 58, 59, 60, 61"), !withKeys);
    QCOMPARE(second.storedValue(16), QByteArray("\x01"));
    if (!withKeys) {
        for (uint16_t id = 57; id <= 61; ++id)
            QCOMPARE(second.storedValue(id), secondOwn.at(id - 57));
    }
    QCOMPARE(second.storedValue(58) == QByteArray::fromHex(firstKey), withKeys);
    QCOMPARE(second.storedValue(61) == QByteArray::fromHex("0A0B0C0D"), withKeys);
    // The block still carries every setting: the device's own values for its identity.
    const QList<DevsimProcess::Trace> blocks = second.received(10);
    QCOMPARE(blocks.size(), 1);
    QVERIFY2(blocks.first().line.endsWith(QLatin1Char(' ') +
                                          QString::number(ModelSettingIds(1).size())),
             qPrintable(blocks.first().line));
}

void CliTest::settingsDiff_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("lines");

    QTest::newRow("two changes, one of them a key")
        << QByteArray(
               R"({"params": {"4": "01", "16": "04", "58": "000102030405060708090A0B0C0D0E0F"}})")
        << 0 << QByteArray("4\t-\t02\t01\n58\t-\t********\t********\n");
    QTest::newRow("no change") << QByteArray(R"({"params": {"16": "04"}})") << 0 << QByteArray();
    QTest::newRow("bad input") << QByteArray(R"({"params": {"16": "0x"}})") << 2 << QByteArray();
}

void CliTest::settingsDiff()
{
    QFETCH(QByteArray, file);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, lines);

    DevsimProcess simulator({"--model", "1"});
    const CliRun run = runCli(portArgs(simulator, {"settings", "diff", "-"}), file);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, lines);
    QCOMPARE(simulator.received(10).size(), 0);
}

void CliTest::historyRestores()
{
    DevsimProcess simulator({"--model", "1"});
    const CliRun identify = runCli(portArgs(simulator, {"identify"}));
    const QString devEui = identify.json().object().value("deveui").toString();
    const QByteArray period = simulator.storedValue(16);
    // Every simulated PK-20 has this DevEUI: other tests' writes are listed too.
    const int earlier = runCli({"history", devEui}).out.count('\n');

    // A key written on purpose: the backup before it still holds none.
    const CliRun set =
        runCli(portArgs(simulator, {"settings", "set", "-", "--with-keys"}),
               R"({"params": {"16": "01", "58": "000102030405060708090A0B0C0D0E0F"}})");
    QVERIFY2(set.exitCode == 0, qPrintable(set.err));
    const CliRun listed = runCli({"history", devEui});
    QCOMPARE(listed.exitCode, 0);
    const QList<QByteArray> entries = listed.out.trimmed().split('\n');
    QCOMPARE(entries.size(), earlier + 1);
    const QList<QByteArray> fields = entries.last().split('\t');
    QCOMPARE(fields.value(2), QByteArray("16,58"));
    QFile entry(QString::fromUtf8(fields.value(1)));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QJsonObject kept = QJsonDocument::fromJson(entry.readAll()).object();
    for (const char* secret : {"57", "58", "59", "60", "61"})
        QVERIFY2(!kept.value("params").toObject().contains(secret), secret);
    // Group and others get nothing (QFile's owner bits are 0x6000 and 0x0600 for us).
    QCOMPARE(entry.permissions() & 0x00FF, QFileDevice::Permissions());

    // The entry is a settings file: writing it brings the old values back, the key stays.
    const CliRun restore = runCli(portArgs(simulator, {"settings", "set", entry.fileName()}));
    QVERIFY2(restore.exitCode == 0, qPrintable(restore.err));
    QCOMPARE(simulator.storedValue(16), period);
    QCOMPARE(simulator.storedValue(58), QByteArray::fromHex("000102030405060708090A0B0C0D0E0F"));
    QCOMPARE(runCli({"history", devEui}).out.count('\n'), earlier + 2);
    QCOMPARE(runCli({"history", "../" + devEui}).exitCode, 2);
}

void CliTest::badSettingsSendNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("named");

    QTest::newRow("not a setting of the model")
        << QByteArray(R"({"params": {"16": "01", "93": "00"}})") << "93";
    QTest::newRow("state value") << QByteArray(R"({"params": {"1019": "10"}})") << "1019";
    QTest::newRow("value too long") << QByteArray(R"({"params": {"55": "4C0100"}})") << "55";
    QTest::newRow("value too short") << QByteArray(R"({"params": {"2": "00"}})") << "2";
    QTest::newRow("not hexadecimal") << QByteArray(R"({"params": {"16": "0x"}})") << "16";
    QTest::newRow("not a text") << QByteArray(R"({"params": {"16": 1}})") << "16";
    QTest::newRow("not an id") << QByteArray(R"({"params": {"period": "01"}})") << "period";
    QTest::newRow("not JSON") << QByteArray("16=01") << "JSON";
    QTest::newRow("settings of another model")
        << QByteArray(R"({"model": 2, "params": {"17": "01"}})") << "model 2";
}

void CliTest::badSettingsSendNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, named);

    DevsimProcess simulator({"--model", "1"});
    const CliRun run = runCli(portArgs(simulator, {"settings", "set", "-"}), file);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    for (const QString& line : simulator.takeLines())
        QVERIFY2(!line.startsWith(QLatin1String("rx 10")), qPrintable(line));
}

void CliTest::passwordFlows_data()
{
    // Steps run one after another against one locked device.
    QTest::addColumn<QList<QStringList>>("steps");
    QTest::addColumn<QList<int>>("exits");
    QTest::addColumn<QStringList>("messages");

    const QStringList save{"settings", "set", "-"};
    QTest::newRow("locked until the password is given")
        << QList<QStringList>{save, {"password", "1a2b"}, save} << QList<int>{3, 0, 0}
        << QStringList{"Access denied", "", ""};
    QTest::newRow("password from standard input")
        << QList<QStringList>{{"password", "-"}, save} << QList<int>{0, 0} << QStringList{"", ""};
    QTest::newRow("wrong password")
        << QList<QStringList>{{"password", "1111"}, save} << QList<int>{3, 3}
        << QStringList{"Wrong password", "Access denied"};
    QTest::newRow("three wrong tries lock the device")
        << QList<QStringList>{{"password", "1"},
                              {"password", "2"},
                              {"password", "3"},
                              {"password", "1A2B"}}
        << QList<int>{3, 3, 3, 3}
        << QStringList{"Wrong password", "Wrong password", "Wrong password",
                       "Exceed number of attempts"};
}

void CliTest::passwordFlows()
{
    QFETCH(QList<QStringList>, steps);
    QFETCH(QList<int>, exits);
    QFETCH(QStringList, messages);

    DevsimProcess simulator({"--model", "1", "--password", "1A2B"});
    for (int i = 0; i < steps.size(); ++i) {
        const QByteArray input = steps[i] == QStringList{"password", "-"}
                                     ? QByteArray("1a2b\n")
                                     : QByteArray(R"({"params": {"16": "02"}})");
        const CliRun run = runCli(portArgs(simulator, steps[i]), input);
        QCOMPARE(run.exitCode, exits[i]);
        QVERIFY2(run.err.contains(messages[i]), qPrintable(run.err));
    }
}

void CliTest::commandsOfGasMeterAreKicked()
{
    DevsimProcess simulator({"--model", "16"});
    const CliRun run = runCli(portArgs(simulator, {"--model", "16", "command", "0"}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QStringList lines = simulator.takeLines();
    QVERIFY(lines.contains(QStringLiteral("echo 12"))); // a read request, echoed
    const QStringList commands = lines.filter(QRegularExpression("^rx 2 "));
    QCOMPARE(commands.mid(0, 2), (QStringList{"rx 2 14", "rx 2 0"}));

    const CliRun identify = runCli(portArgs(simulator, {"--model", "16", "identify"}));
    QVERIFY(identify.json().object().value("joined").toBool());
}

void CliTest::linkFailures_data()
{
    QTest::addColumn<QStringList>("simulatorArgs");
    QTest::addColumn<QStringList>("cliArgs");
    QTest::addColumn<bool>("onSimulatorPort");
    QTest::addColumn<QString>("message");

    QTest::newRow("silent device")
        << QStringList{"--silent"} << QStringList{"--timeout", "2", "identify"} << true
        << "No answer";
    QTest::newRow("gas meter at the wrong speed")
        << QStringList{"--model", "16"} << QStringList{"--timeout", "2", "identify"} << true
        << "No answer";
    QTest::newRow("no such port") << QStringList{}
                                  << QStringList{"--port", "/dev/quelt-none", "identify"} << false
                                  << "no such port: /dev/quelt-none";
    QTest::newRow("no device found")
        << QStringList{} << QStringList{"identify"} << false << "No device found";
    QTest::newRow("value of the wrong size is not printed")
        << QStringList{"--wrong-size", "16"} << QStringList{"settings", "get"} << true
        << "wrong size";
    QTest::newRow("device type of the wrong size")
        << QStringList{"--wrong-size", "1007"} << QStringList{"--timeout", "3", "identify"} << true
        << "wrong size";
    QTest::newRow("value of the wrong size is not sent back")
        << QStringList{"--wrong-size", "49"} << QStringList{"settings", "set", "-"} << true
        << "wrong size";
}

void CliTest::linkFailures()
{
    QFETCH(QStringList, simulatorArgs);
    QFETCH(QStringList, cliArgs);
    QFETCH(bool, onSimulatorPort);
    QFETCH(QString, message);

    DevsimProcess simulator(simulatorArgs);
    const CliRun run = runCli(onSimulatorPort ? portArgs(simulator, cliArgs) : cliArgs,
                              R"({"params": {"16": "02"}})");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    for (const QString& line : simulator.takeLines())
        QVERIFY2(!line.startsWith(QLatin1String("rx 10")), qPrintable(line));
}

void CliTest::portsListSimulatedEntries()
{
    DevsimProcess simulator({"--model", "1"});
    const CliRun run = runCli(
        {"ports"}, {}, simulator.slavePath() + QStringLiteral(":0483:5740;/dev/quelt-x:1a86:7523"));
    QCOMPARE(run.exitCode, 0);
    const QJsonArray ports = run.json().array();
    QVERIFY(ports.size() >= 2);
    QCOMPARE(
        ports.at(ports.size() - 2).toObject(),
        (QJsonObject{{"name", simulator.slavePath()},
                     {"description", ports.at(ports.size() - 2).toObject().value("description")},
                     {"vid", 0x0483},
                     {"pid", 0x5740}}));
    QCOMPARE(ports.last().toObject().value("vid").toInt(), 0x1a86);

    // The automatic search finds the simulated USB port.
    const CliRun identify =
        runCli({"identify"}, {}, simulator.slavePath() + QStringLiteral(":0483:5740"));
    QVERIFY2(identify.exitCode == 0, qPrintable(identify.err));
    QCOMPARE(identify.json().object().value("port").toString(), simulator.slavePath());
}

void CliTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");

    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"reboot"};
    QTest::newRow("command not a number") << QStringList{"command", "join"};
    QTest::newRow("password not hexadecimal") << QStringList{"password", "xyz"};
    QTest::newRow("password too long") << QStringList{"password", "12345"};
    QTest::newRow("settings without verb") << QStringList{"settings"};
    QTest::newRow("bad model") << QStringList{"--model", "0", "identify"};
    QTest::newRow("model code no model has") << QStringList{"--model", "17", "identify"};
    QTest::newRow("model code above the catalogue") << QStringList{"--model", "51", "state"};
    QTest::newRow("firmware file missing")
        << QStringList{"--port", "/nonexistent", "firmware", "/nonexistent.qbf"};
    QTest::newRow("firmware file a directory")
        << QStringList{"--port", "/nonexistent", "firmware", "/tmp"};
    QTest::newRow("firmware file empty")
        << QStringList{"--port", "/nonexistent", "firmware", "/dev/null"};
    QTest::newRow("firmware without file") << QStringList{"firmware"};
    QTest::newRow("time-out beyond an hour") << QStringList{"--timeout", "3000000", "identify"};
    QTest::newRow("settings file missing") << QStringList{"settings", "set", "/nonexistent.json"};
}

void CliTest::usageErrors()
{
    QFETCH(QStringList, args);
    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
}

void CliTest::firmwareUpdate_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // the last line on standard error
    QTest::newRow("whole file") << 1 << QStringList{} << 0 << "100 %";
    QTest::newRow("echo line, chunks") << 28 << QStringList{} << 0 << "100 %";
    QTest::newRow("gas meter, 9600 baud") << 16 << QStringList{} << 0 << "100 %";
    QTest::newRow("state 2") << 1 << QStringList{"--fw-fail"} << 1
                             << "Frimware uploading failed, device disconnected";
    QTest::newRow("state 3") << 28 << QStringList{"--fw-flash-corrupt"} << 1
                             << "Can't update firmware, flash memory corruption. Device "
                                "disconnected";
    QTest::newRow("stall") << 1 << QStringList{"--fw-stall", "100"} << 1
                           << "If the device waits in its bootloader, plug it in again and run: "
                              "quelt-cli firmware FILE --recover";
}

void CliTest::firmwareUpdate()
{
    QFETCH(int, model);
    QFETCH(QStringList, faults);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = writeFirmware(dir);
    DevsimProcess simulator(QStringList{"--model", QString::number(model), "--fw-size", "2500"} +
                            faults);
    QVERIFY(simulator.started());
    // The bootloader's 30 s for its first report pass in 3.
    const CliRun run = runCli(portArgs(
        simulator, {"--model", QString::number(model), "--time-scale", "0.1", "firmware", path}));
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    // Not a terminal: one line per percentage, then the outcome.
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.last(), QString(message).replace("FILE", path));
    if (exitCode != 0)
        return;
    // What the device held is kept in its history first, for the owner alone; then the progress.
    const QString backedUp = QStringLiteral("Settings backed up to ");
    QVERIFY2(lines.first().startsWith(backedUp), qPrintable(run.err));
    QVERIFY(lines.contains("0 %") || lines.value(1).endsWith(" %"));
    QVERIFY(tookTheFile(simulator));
    QFile entry(lines.first().mid(backedUp.size()));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(entry.readAll()).object().value("model").toInt(), model);
    QCOMPARE(entry.permissions() & 0x00FF, QFileDevice::Permissions());
}

void CliTest::firmwareRecovery_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("killedMidUpdate");
    QTest::newRow("whole file, found in its bootloader") << 1 << false;
    QTest::newRow("whole file, pulled mid-update") << 1 << true;
    QTest::newRow("echo line, found in its bootloader") << 28 << false;
    QTest::newRow("echo line, pulled mid-update") << 28 << true;
}

void CliTest::firmwareRecovery()
{
    QFETCH(int, model);
    QFETCH(bool, killedMidUpdate);
    QTemporaryDir dir;
    const QString path = writeFirmware(dir);
    const QStringList modelArgs{"--model", QString::number(model), "--time-scale", "0.25"};
    std::unique_ptr<DevsimProcess> simulator;
    if (killedMidUpdate) {
        // The bootloader hangs after its first report; the cable is pulled then.
        simulator = std::make_unique<DevsimProcess>(QStringList{
            "--model", QString::number(model), "--fw-size", "2500", "--fw-stall", "1500"});
        QVERIFY(simulator->started());
        QProcess cli;
        cli.start(projectProgram("quelt-cli"),
                  portArgs(*simulator, modelArgs + QStringList{"firmware", path}));
        // The upload is under way once a progress above 0 % is shown.
        const QRegularExpression reported("^[1-9][0-9]* %$", QRegularExpression::MultilineOption);
        QString err;
        QVERIFY(QTest::qWaitFor(
            [&] {
                err += QString::fromUtf8(cli.readAllStandardError());
                return reported.match(err).hasMatch();
            },
            20000));
        simulator->kill();
        QVERIFY(cli.waitForFinished(20000));
        err += QString::fromUtf8(cli.readAllStandardError());
        QCOMPARE(cli.exitCode(), 1);
        QVERIFY2(err.contains(QStringLiteral("plug it in again and run: quelt-cli firmware %1 "
                                             "--recover")
                                  .arg(path)),
                 qPrintable(err));
    }
    // Plugged in (again): the device comes up in its bootloader.
    simulator = std::make_unique<DevsimProcess>(
        QStringList{"--model", QString::number(model), "--fw-size", "2500", "--in-bootloader"});
    QVERIFY(simulator->started());
    const CliRun identify = runCli(portArgs(*simulator, modelArgs + QStringList{"identify"}));
    QCOMPARE(identify.exitCode, 1);
    QVERIFY2(identify.err.contains("waiting in its bootloader") &&
                 identify.err.contains("quelt-cli firmware FILE --recover"),
             qPrintable(identify.err));
    const CliRun recover =
        runCli(portArgs(*simulator, modelArgs + QStringList{"firmware", path, "--recover"}));
    QVERIFY2(recover.exitCode == 0, qPrintable(recover.err));
    QVERIFY(recover.err.endsWith("100 %\n"));
    QVERIFY(recover.err.startsWith("No settings backed up: a device in its bootloader has none"));
    QVERIFY(tookTheFile(*simulator));
    const CliRun again = runCli(portArgs(*simulator, modelArgs + QStringList{"identify"}));
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
}

// How a bad file is made in the test's folder: its bytes, or a special kind.
struct BadFile
{
    enum Kind
    {
        Bytes,
        Directory,
        Socket, // exists, is no folder, and even root cannot open it
        Sized   // `size` bytes of zeros, made without writing them
    };
    Kind kind = Bytes;
    QByteArray bytes;
    qint64 size = 0;
};
Q_DECLARE_METATYPE(BadFile)

namespace {

bool makeBadFile(const QString& path, const BadFile& bad)
{
    switch (bad.kind) {
    case BadFile::Directory:
        return QDir().mkdir(path);
    case BadFile::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::copy_n(name.constData(), name.size(), address.sun_path);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound =
            ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(socket);
        return bound;
    }
    case BadFile::Sized: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(bad.size);
    }
    case BadFile::Bytes:
        break;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bad.bytes) == bad.bytes.size();
}

QByteArray noise(int size)
{
    QByteArray bytes;
    quint32 state = 0x2545F491;
    for (int i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes.append(char(state));
    }
    return bytes;
}

// A text as a Windows editor saves it "in Unicode": byte order mark and UTF-16.
QByteArray utf16(const QString& text)
{
    return QByteArray("\xff\xfe") +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), int(text.size()) * 2);
}

// A settings document of 100 MB that is valid JSON to its end.
QByteArray hugeDocument()
{
    return "{\"params\": {\"16\": \"" + QByteArray(100 * 1024 * 1024, '0') + "\"}}";
}

} // namespace

void CliTest::badInputFiles_data()
{
    QTest::addColumn<QString>("command"); // settings, firmware or production
    QTest::addColumn<BadFile>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // in standard error
    const auto bytes = [](const QByteArray& content) {
        return BadFile{BadFile::Bytes, content, 0};
    };
    const BadFile directory{BadFile::Directory, {}, 0};
    const BadFile socket{BadFile::Socket, {}, 0};

    QTest::newRow("settings empty") << "settings" << bytes({}) << 2 << "not JSON";
    QTest::newRow("settings truncated")
        << "settings" << bytes(R"({"model": 1, "params": {"16": "0)") << 2 << "not JSON";
    QTest::newRow("settings not UTF-8")
        << "settings" << bytes("{\"params\": {\"16\": \"\xff\xfe\"}}") << 2 << "not JSON";
    QTest::newRow("settings UTF-16")
        << "settings" << bytes(utf16(QStringLiteral("{\"params\": {\"16\": \"01\"}}"))) << 2
        << "not JSON";
    QTest::newRow("settings binary noise") << "settings" << bytes(noise(4096)) << 2 << "not JSON";
    QTest::newRow("settings 100 MB") << "settings" << bytes(hugeDocument()) << 2 << "larger than";
    QTest::newRow("settings a folder") << "settings" << directory << 2 << "";
    QTest::newRow("settings cannot be opened") << "settings" << socket << 2 << "cannot read";

    QTest::newRow("firmware empty") << "firmware" << bytes({}) << 2 << "the file is empty";
    QTest::newRow("firmware a folder") << "firmware" << directory << 2 << "is a directory";
    QTest::newRow("firmware cannot be opened") << "firmware" << socket << 2 << "cannot read";
    QTest::newRow("firmware over 16 MB")
        << "firmware" << BadFile{BadFile::Sized, {}, 16 * 1024 * 1024 + 1} << 2 << "larger than";
    QTest::newRow("firmware noise is sent as it is") << "firmware" << bytes(noise(2500)) << 0 << "";

    QTest::newRow("keys binary noise") << "production" << bytes(noise(4096)) << 4 << "";
    QTest::newRow("keys UTF-16") << "production"
                                 << bytes(utf16(QStringLiteral(
                                        "00000001 | 0080E1150000ABCD | ECECEFEBABABCCEE | "
                                        "2B7E151628AED2A6ABF7158809CF4F3C\n")))
                                 << 4 << "";
}

void CliTest::badInputFiles()
{
    QFETCH(QString, command);
    QFETCH(BadFile, file);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("input");
    QVERIFY(makeBadFile(path, file));
    const QByteArray before = file.kind == BadFile::Bytes ? file.bytes : QByteArray();
    const bool production = command == "production";
    DevsimProcess simulator(
        production ? QStringList{"--test-firmware", "--self-test-ms", "300", "--model", "46"}
                   : QStringList{"--model", "1", "--fw-size", "2500"});
    QVERIFY(simulator.started());
    QStringList args;
    if (command == "settings")
        args = portArgs(simulator, {"settings", "set", path});
    if (command == "firmware")
        args = portArgs(simulator, {"--time-scale", "0.25", "firmware", path});
    if (production)
        args = QStringList{"production", "--port",      simulator.slavePath(),
                           "--model",    "46",          "--keys",
                           path,         "--label-dir", dir.filePath("labels")};
    const CliRun run = runCli(args);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // The production run shows the operator's pane on standard output.
    QVERIFY(run.out.isEmpty() || production);
    // Nothing written anywhere: not to the device, not to the file, no labels.
    if (exitCode != 0 && !production)
        QCOMPARE(simulator.received().size(), 0);
    if (file.kind == BadFile::Bytes && file.bytes.size() < 1024 * 1024) {
        QFile read(path);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), before);
    }
    QVERIFY(QDir(dir.filePath("labels")).entryList(QDir::Files).isEmpty());
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CliTest test;
    return RunTestClasses::run({&test}, argc, argv);
}
#include "test_cli.moc"
