// What quelt-cli says when it is given something wrong, and when it succeeds:
// every message names its cause, and the exit status is the documented one.
#include "tests/support/CliProcess.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/FirmwareImage.h"
#include "tests/support/LedgerSamples.h"
#include "tests/support/RunTestClasses.h"
#include "tests/support/TestPrograms.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

class CliMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wrongInputs_data();
    void wrongInputs();
    void successSays_data();
    void successSays();
    void fleetFirmwareWritesItsReport();

private:
    QTemporaryDir dataHome; // the backups of every write made here
};

// What a row of wrongInputs prepares before quelt-cli runs.
struct Setup
{
    QStringList simulator;     // quelt-devsim's arguments; none: no simulator
    QByteArray keys;           // {keys}: written when not empty
    QString ledger;            // "fresh": {ledger} made with its tables; "empty": an empty file
    bool heldByAnother = false; // {port} held open by this process, as another program would
    bool noAccess = false;      // {port} without permission for the user quelt-cli runs as
};
Q_DECLARE_METATYPE(Setup)

void CliMessagesTest::initTestCase()
{
    QVERIFY(dataHome.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    sampleKek(); // the ledgers' KEK, named to every quelt-cli in QUELT_LEDGER_KEK
}

namespace {

QByteArray unusedRecord(int number)
{
    return keysLine(number).toLatin1() + '\n';
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList filled(QStringList words, const QMap<QString, QString>& places)
{
    for (QString& word : words) {
        for (auto place = places.begin(); place != places.end(); ++place)
            word.replace(place.key(), place.value());
    }
    return words;
}

// quelt-cli as a user who is not in the port's group: as root, the user nobody.
CliRun runWithoutAccess(const QStringList& args)
{
    QProcess cli;
    if (::geteuid() == 0)
        cli.start(QStringLiteral("setpriv"),
                  QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                              projectProgram("quelt-cli")} +
                      args);
    else
        cli.start(projectProgram("quelt-cli"), args);
    CliRun run;
    if (!cli.waitForFinished(60000))
        return run;
    run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.out = cli.readAllStandardOutput();
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

} // namespace

void CliMessagesTest::wrongInputs_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("args"); // {port}, {dir}, {keys} and {ledger} filled in
    QTest::addColumn<QString>("simulatedPorts");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("messages"); // whole lines of standard error, in order

    const Setup none;
    const QString usage =
        "usage: quelt-cli [OPTIONS] COMMAND [ARGS] (quelt-cli help lists the commands)";
    const QString layout = "expected one record a line: NUMBER DEVEUI APPEUI APPKEY, an "
                           "8-digit record number, then";
    const QString noLedger =
        "quelt-cli ledger: no ledger at sqlite:{ledger}: make one with quelt-cli ledger init "
        "--ledger sqlite:{ledger}";
    const QStringList station{"production", "--port", "{port}", "--model", "46", "--label-dir",
                              "{dir}/labels"};
    const QStringList testFirmware{"--test-firmware", "--model", "46"};

    QTest::newRow("misspelt command")
        << none << QStringList{"--port", "/dev/null", "identfy"} << QString() << 2
        << QStringList{"quelt-cli: unknown command 'identfy'; the nearest is 'identify'", usage};
    QTest::newRow("help of a thing it has none of")
        << none << QStringList{"help", "keys"} << QString() << 2
        << QStringList{"quelt-cli: help takes nothing or keys-file"};
    QTest::newRow("no such port") << none << QStringList{"--port", "/dev/quelt-none", "identify"}
                                  << QString() << 1
                                  << QStringList{"no such port: /dev/quelt-none"};
    QTest::newRow("no such port, found by its USB ids")
        << none << QStringList{"identify"} << "/dev/quelt-none:0483:5740" << 1
        << QStringList{"no such port: /dev/quelt-none"};
    QTest::newRow("port held by another program")
        << Setup{{"--model", "1"}, {}, {}, true, false}
        << QStringList{"--port", "{port}", "identify"} << QString() << 1
        << QStringList{"Device is found, but it's busy"};
    QTest::newRow("port without permission")
        << Setup{{"--model", "1"}, {}, {}, false, true}
        << QStringList{"--port", "{port}", "identify"} << QString() << 1
        << QStringList{"no permission to open {port}: install the package's udev rule and plug "
                       "the device in again, or add yourself to the dialout group (sudo "
                       "usermod -aG dialout $USER) and log in again"};
    QTest::newRow("simulated ports joined by commas")
        << none << QStringList{"identify"} << "/dev/pts/1:0483:5740,/dev/pts/2:0483:5740" << 1
        << QStringList{"QUELT_SIMULATED_PORTS: entry '/dev/pts/1:0483:5740,/dev/pts/2:0483:5740' "
                       "is not PATH:VID:PID (entries are separated by ';')",
                       "No device found"};
    QTest::newRow("simulated port without ids")
        << none << QStringList{"identify"} << "/dev/pts/1" << 1
        << QStringList{"QUELT_SIMULATED_PORTS: entry '/dev/pts/1' is not PATH:VID:PID (a path, "
                       "then the USB ids, e.g. /dev/pts/3:0483:5740)",
                       "No device found"};
    QTest::newRow("fleet list with a report")
        << none << QStringList{"fleet", "list", "--report", "{dir}/r.csv"} << QString() << 2
        << QStringList{"quelt-cli fleet: fleet list takes no --report"};
    QTest::newRow("fleet list with a folder")
        << none << QStringList{"fleet", "list", "--dir", "{dir}"} << QString() << 2
        << QStringList{"quelt-cli fleet: fleet list takes no --dir"};
    QTest::newRow("fleet get with all")
        << none << QStringList{"fleet", "get", "--dir", "{dir}", "--all"} << QString() << 2
        << QStringList{"quelt-cli fleet: fleet get takes no --all"};
    QTest::newRow("fleet get with a report")
        << none << QStringList{"fleet", "get", "--dir", "{dir}", "--report", "{dir}/r.json"}
        << QString() << 2 << QStringList{"quelt-cli fleet: fleet get takes no --report"};
    QTest::newRow("fleet apply with a folder")
        << none << QStringList{"fleet", "apply", "{dir}/p.json", "--all", "--dir", "{dir}"}
        << QString() << 2 << QStringList{"quelt-cli fleet: fleet apply takes no --dir"};
    QTest::newRow("fleet firmware with a folder")
        << none << QStringList{"fleet", "firmware", "{dir}/f.qbf", "--all", "--dir", "{dir}"}
        << QString() << 2 << QStringList{"quelt-cli fleet: fleet firmware takes no --dir"};
    QTest::newRow("fleet firmware report of no format")
        << none
        << QStringList{"fleet", "firmware", "{dir}/f.qbf", "--ports", "/dev/null", "--report",
                       "{dir}/r.txt"}
        << QString() << 2
        << QStringList{"quelt-cli fleet: --report takes a .json or a .csv file"};
    QTest::newRow("ledger import where no ledger is")
        << Setup{{}, unusedRecord(0), {}, false, false}
        << QStringList{"ledger", "import", "{keys}", "--ledger", "sqlite:{ledger}"} << QString()
        << 4 << QStringList{noLedger};
    QTest::newRow("ledger status of a database without a ledger")
        << Setup{{}, {}, "empty", false, false}
        << QStringList{"ledger", "status", "--ledger", "sqlite:{ledger}"} << QString() << 4
        << QStringList{noLedger};
    QTest::newRow("ledger export where no ledger is")
        << none << QStringList{"ledger", "export", "--format", "csv", "--ledger", "sqlite:{ledger}"}
        << QString() << 4 << QStringList{noLedger};
    QTest::newRow("ledger import of a record with a short AppKey")
        << Setup{{}, unusedRecord(0) + unusedRecord(1).replace("ABF7158809CF4F3C", "ABF71588"),
                 "fresh", false, false}
        << QStringList{"ledger", "import", "{keys}", "--ledger", "sqlite:{ledger}"} << QString()
        << 2
        << QStringList{"{keys}: line 2: the AppKey is not 32 hexadecimal digits", layout};
    QTest::newRow("ledger import of keys alone, without their number")
        << Setup{{},
                 "70B3D5E75E001234 | ECECEFEBABABCCEE | 2B7E151628AED2A6ABF7158809CF4F3C\n",
                 "fresh",
                 false,
                 false}
        << QStringList{"ledger", "import", "{keys}", "--ledger", "sqlite:{ledger}"} << QString()
        << 2
        << QStringList{
               "{keys}: line 1: the record number (8 characters before the DevEUI) is missing",
               layout};
    QTest::newRow("ledger import of comma-separated keys")
        << Setup{{}, "00000001,70B3D5E75E001234,ECECEFEBABABCCEE,2B7E151628AED2A6ABF7158809CF4F3C\n",
                 "fresh", false, false}
        << QStringList{"ledger", "import", "{keys}", "--ledger", "sqlite:{ledger}"} << QString()
        << 2 << QStringList{"{keys}: line 1: the DevEUI is not 16 hexadecimal digits", layout};
    QTest::newRow("production with a record of a bad AppEUI")
        << Setup{testFirmware, unusedRecord(0).replace("ECECEFEBABABCCEE", "ECECEFEBABABCCEX"),
                 {}, false, false}
        << station + QStringList{"--keys", "{keys}"} << QString() << 4
        << QStringList{"quelt-cli production: {keys} line 1: the AppEUI is not 16 hexadecimal "
                       "digits",
                       layout};
    QTest::newRow("production with a keys file of no record")
        << Setup{testFirmware, "\n\n", {}, false, false}
        << station + QStringList{"--keys", "{keys}"} << QString() << 4
        << QStringList{"quelt-cli production: {keys} holds no record"};
    QTest::newRow("production with a record of 80 digits")
        << Setup{testFirmware, keysLine(0).trimmed().toLatin1() + "0A1B2C3D\n", {}, false, false}
        << station + QStringList{"--keys", "{keys}"} << QString() << 4
        << QStringList{"quelt-cli production: {keys} line 1: not a record of 72 hexadecimal "
                       "digits (an unused key) or 88 (a used one)",
                       layout};
    QTest::newRow("production with a keys file that is not there")
        << Setup{testFirmware, {}, {}, false, false}
        << station + QStringList{"--keys", "{dir}/none.txt"} << QString() << 4
        << QStringList{"quelt-cli production: cannot read the keys file {dir}/none.txt: No such "
                       "file or directory"};
    QTest::newRow("production with a ledger without keys")
        << Setup{testFirmware, {}, "fresh", false, false}
        << station + QStringList{"--ledger", "sqlite:{ledger}"} << QString() << 4
        << QStringList{"quelt-cli production: the key ledger sqlite:{ledger} holds no key"};
    QTest::newRow("production where no ledger is")
        << Setup{testFirmware, {}, {}, false, false}
        << station + QStringList{"--ledger", "sqlite:{ledger}"} << QString() << 4
        << QStringList{"quelt-cli production: the key ledger cannot be used: no ledger at "
                       "sqlite:{ledger}: make one with quelt-cli ledger init --ledger "
                       "sqlite:{ledger}"};
}

// Nothing reaches a device, no ledger is made and nothing is printed on
// standard output; standard error holds the messages as whole lines.
void CliMessagesTest::wrongInputs()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, args);
    QFETCH(QString, simulatedPorts);
    QFETCH(int, exitCode);
    QFETCH(QStringList, messages);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::unique_ptr<DevsimProcess> simulator;
    if (!setup.simulator.isEmpty()) {
        simulator = std::make_unique<DevsimProcess>(setup.simulator);
        QVERIFY(simulator->started());
    }
    const QString keys = dir.filePath("keys.txt");
    const QString ledger = dir.filePath("ledger.db");
    if (!setup.keys.isEmpty())
        QVERIFY(write(keys, setup.keys));
    if (setup.ledger == "empty")
        QVERIFY(write(ledger, {}));
    if (setup.ledger == "fresh")
        QCOMPARE(runCli({"ledger", "init", "--ledger", "sqlite:" + ledger}).exitCode, 0);
    const QMap<QString, QString> places{{"{dir}", dir.path()},
                                        {"{keys}", keys},
                                        {"{ledger}", ledger},
                                        {"{port}", simulator ? simulator->slavePath() : QString()}};
    QSerialPort holder(simulator ? simulator->slavePath() : QString());
    if (setup.heldByAnother)
        QVERIFY(holder.open(QIODevice::ReadWrite));
    if (setup.noAccess)
        QVERIFY(QFile::setPermissions(simulator->slavePath(), QFileDevice::Permissions()));

    const QStringList cliArgs = filled(args, places);
    const CliRun run =
        setup.noAccess ? runWithoutAccess(cliArgs) : runCli(cliArgs, {}, simulatedPorts);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    QVERIFY2(run.out.isEmpty(), run.out.constData());
    const QStringList lines = run.err.split('\n');
    int from = 0;
    for (const QString& message : filled(messages, places)) {
        const int at = lines.indexOf(message, from);
        QVERIFY2(at >= 0, qPrintable("missing: " + message + "\nin:\n" + run.err));
        from = at + 1;
    }
    if (setup.ledger.isEmpty())
        QVERIFY2(!QFile::exists(ledger), "a ledger was made");
    if (simulator) {
        QTest::qWait(200);
        for (const QString& line : simulator->takeLines())
            QVERIFY2(!line.startsWith("rx"), qPrintable(line));
    }
}

void CliMessagesTest::successSays_data()
{
    QTest::addColumn<QStringList>("args"); // after --port PORT
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("lines"); // standard output

    QTest::newRow("verified write")
        << QStringList{"settings", "set", "-"} << QByteArray(R"({"params": {"16": "02"}})")
        << QStringList{"1 settings written and verified"};
    QTest::newRow("two settings, verified")
        << QStringList{"settings", "set", "-"}
        << QByteArray(R"({"params": {"16": "02", "10": "01"}})")
        << QStringList{"2 settings written and verified"};
    QTest::newRow("write without the read-back")
        << QStringList{"settings", "set", "-", "--no-verify"}
        << QByteArray(R"({"params": {"16": "02"}})")
        << QStringList{"1 settings written, not verified"};
    QTest::newRow("the keys file's layout")
        << QStringList{"help", "keys-file"} << QByteArray()
        << QStringList{"00000001 | 70B3D5E75E001234 | ECECEFEBABABCCEE | "
                       "2B7E151628AED2A6ABF7158809CF4F3C"};
}

void CliMessagesTest::successSays()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, lines);
    DevsimProcess simulator({"--model", "1"});
    QVERIFY(simulator.started());
    const CliRun run = runCli(portArgs(simulator, args), input);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QStringList printed = QString::fromUtf8(run.out).split('\n');
    for (const QString& line : lines)
        QVERIFY2(printed.contains(line), run.out.constData());
    // The keys file's example is a record a station takes.
    if (args.first() == "help") {
        const QString example = lines.first() + QString(29, ' ');
        QCOMPARE(example, keysLine(0).replace(devEuiOf(0), "70B3D5E75E001234"));
    }
}

// The report names each device and how its update ended, as fleet apply's does.
void CliMessagesTest::fleetFirmwareWritesItsReport()
{
    constexpr int FirmwareSize = 2500;
    DevsimProcess updated({"--model", "1", "--fw-size", QString::number(FirmwareSize),
                           "--dev-eui", "5155454C54000001"});
    DevsimProcess failing({"--model", "1", "--fw-size", QString::number(FirmwareSize),
                           "--fw-fail", "--dev-eui", "5155454C54000002"});
    QVERIFY(updated.started() && failing.started());
    QTemporaryDir dir;
    const QString file =
        writeFirmwareFile(dir, QStringLiteral("image.qbf"), firmwareImage(FirmwareSize));
    const QString report = dir.filePath("report.json");
    const CliRun run = runCli({"--time-scale", "0.25", "fleet", "firmware", file, "--ports",
                               updated.slavePath() + "," + failing.slavePath(), "--report",
                               report});
    QCOMPARE(run.exitCode, 1);
    QFile written(report);
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(run.err));
    const QJsonArray devices =
        QJsonDocument::fromJson(written.readAll()).object().value("devices").toArray();
    QCOMPARE(devices.size(), 2);
    const auto field = [&devices](int device, const char* name) {
        return devices.at(device).toObject().value(QLatin1String(name)).toString();
    };
    QCOMPARE(field(0, "port"), updated.slavePath());
    QCOMPARE(field(0, "deveui"), QStringLiteral("5155454C54000001"));
    QCOMPARE(field(0, "outcome"), QStringLiteral("updated"));
    QCOMPARE(field(1, "port"), failing.slavePath());
    QCOMPARE(field(1, "outcome"), QStringLiteral("failed"));
    QVERIFY(!field(1, "failure").isEmpty());
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CliMessagesTest test;
    return RunTestClasses::run({&test}, argc, argv);
}

#include "test_cli_messages.moc"
