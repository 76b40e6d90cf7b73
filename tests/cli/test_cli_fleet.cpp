#include "params/core/DeviceHistory.h"
#include "tests/support/CliProcess.h"
#include "tests/support/DevsimProcess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// Simulators whose ports QUELT_SIMULATED_PORTS lists as the devices' USB ports.
struct Plugged
{
    explicit Plugged(const QList<QStringList>& simulatorArgs)
    {
        for (const QStringList& args : simulatorArgs)
            simulators.push_back(std::make_unique<DevsimProcess>(args));
    }
    bool started() const
    {
        return std::all_of(simulators.begin(), simulators.end(),
                           [](const auto& simulator) { return simulator->started(); });
    }
    QString variable(const QStringList& more = {}) const
    {
        QStringList entries;
        for (const auto& simulator : simulators)
            entries.append(simulator->portName() + QStringLiteral(":0483:5740"));
        return (entries + more).join(QLatin1Char(';'));
    }
    QString path(int index) const { return simulators.at(index)->portName(); }

    std::vector<std::unique_ptr<DevsimProcess>> simulators;
};

// The rows printed for a port: its words, tab-separated, one list per line.
QList<QStringList> rowsOf(const QByteArray& out, const QString& port)
{
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split('\t');
        if (words.first() == port)
            rows.append(words);
    }
    return rows;
}

QString eui(int n)
{
    return QStringLiteral("70B3D5E75E0000%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

class CliFleetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void badInput_data();
    void badInput();
    void listEveryPluggedDevice();
    void getProfilePerDevEui();
    void firmwareToFourDevices();
    void applyToEightDevices();
    void applyReportAsCsv();
    void applyRefusesSharedDevEui();
    void deviceTextsEscaped_data();
    void deviceTextsEscaped();
    void reportSecondsPerDevice();

private:
    QTemporaryDir dataHome; // the backups the runs make
};

void CliFleetTest::initTestCase()
{
    QVERIFY(dataHome.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
}

void CliFleetTest::badInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("neither --ports nor --all")
        << QStringList{"fleet", "firmware", "FILE"} << "either --ports";
    QTest::newRow("both --ports and --all")
        << QStringList{"fleet", "firmware", "FILE", "--ports", "/dev/null", "--all"}
        << "either --ports";
    QTest::newRow("a port given twice") << QStringList{"fleet", "firmware", "FILE", "--ports",
                                                       "/dev/pts/90,/dev/pts/91,/dev/pts/90"}
                                        << "port /dev/pts/90 is given twice";
    QTest::newRow("firmware to all of every model")
        << QStringList{"fleet", "firmware", "FILE", "--all"} << "--all needs --model CODE";
    QTest::newRow("no firmware file")
        << QStringList{"fleet", "firmware", "/nonexistent.qbf", "--all", "--model", "1"}
        << "/nonexistent.qbf is no readable firmware file";
    QTest::newRow("get without a folder") << QStringList{"fleet", "get"} << "--dir is needed";
    QTest::newRow("unknown action") << QStringList{"fleet", "erase"} << "fleet takes";
    QTest::newRow("apply, profile unreadable")
        << QStringList{"fleet", "apply", "/nonexistent.json", "--all"}
        << "cannot read /nonexistent.json";
    QTest::newRow("apply, profile not a document")
        << QStringList{"fleet", "apply", "FILE", "--all"} << "FILE";
    QTest::newRow("apply, report of another kind")
        << QStringList{"fleet", "apply", "FILE", "--all", "--report", "r.txt"}
        << "--report takes a .json or a .csv file";
    QTest::newRow("a language without a catalogue")
        << QStringList{"fleet", "list", "--lang", "de"} << "--lang takes ru or en";
    QTest::newRow("model not in the catalogue")
        << QStringList{"fleet", "list", "--model", "99"} << "--model takes";
}

void CliFleetTest::badInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QFile file(dir.filePath("image.qbf"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("image") == 5);
    file.close();
    args.replaceInStrings(QRegularExpression("^FILE$"), file.fileName());
    message.replace("FILE", file.fileName());
    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void CliFleetTest::listEveryPluggedDevice()
{
    Plugged plugged({{"--dev-eui", eui(1)},
                     {"--model", "7", "--dev-eui", eui(2), "--firmware", "fw 3.0.1"},
                     {"--silent"}});
    DevsimProcess gasMeter({"--model", "16", "--dev-eui", eui(3)});
    QVERIFY(plugged.started() && gasMeter.started());
    // An entry whose path is gone is a device unplugged: not listed.
    const CliRun run = runCli({"fleet", "list", "--port", gasMeter.slavePath(), "--model", "16"},
                              {}, plugged.variable({"/dev/quelt-unplugged:0483:5740"}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const auto only = [&](const QString& port) {
        const QList<QStringList> rows = rowsOf(run.out, port);
        return rows.size() == 1 ? rows.first() : QStringList{};
    };
    QCOMPARE(only(plugged.path(0)),
             (QStringList{plugged.path(0), "1", eui(1), "fw 2.1.0", "Quelt PK-20"}));
    QCOMPARE(only(plugged.path(1)),
             (QStringList{plugged.path(1), "7", eui(2), "fw 3.0.1", "Quelt TK-50"}));
    QCOMPARE(only(plugged.path(2)),
             (QStringList{plugged.path(2), "silent", "-", "-", "no answer"}));
    QCOMPARE(only(gasMeter.slavePath()),
             (QStringList{gasMeter.slavePath(), "16", eui(3), "fw 2.1.0", "Quelt GZHE/GZGE"}));
    QVERIFY(!run.out.contains("quelt-unplugged"));

    const CliRun none = runCli({"fleet", "list"}, {}, "/dev/quelt-unplugged:0483:5740");
    QCOMPARE(none.exitCode, 1);
    QVERIFY2(none.err.contains("No device found"), qPrintable(none.err));
}

void CliFleetTest::getProfilePerDevEui()
{
    Plugged plugged({{"--model", "3", "--dev-eui", eui(11)},
                     {"--model", "3", "--dev-eui", eui(12)},
                     {"--model", "1", "--dev-eui", eui(13), "--wrong-size", "16"}});
    QVERIFY(plugged.started());
    plugged.simulators[1]->control("set 16 02");
    QTemporaryDir dir;
    const CliRun run = runCli({"fleet", "get", "--dir", dir.path()}, {}, plugged.variable());
    // The device whose read lost a value has no profile, and says so.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(plugged.path(2) + ": parameter(s) 16 could not be read"),
             qPrintable(run.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{eui(11) + ".json", eui(12) + ".json"}));
    for (const int n : {11, 12}) {
        QFile file(dir.filePath(eui(n) + ".json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject profile = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(profile.value("model").toInt(), 3);
        const QJsonObject params = profile.value("params").toObject();
        QCOMPARE(params.value("16").toString() == "02", n == 12);
        QVERIFY(!params.contains("57") && !params.contains("61"));
    }
}

void CliFleetTest::firmwareToFourDevices()
{
    QByteArray image;
    for (int i = 0; i < 2500; ++i)
        image.append(char(i * 17 + (i >> 5)));
    QTemporaryDir dir;
    QFile file(dir.filePath("image.qbf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();
    const QStringList size{"--fw-size", "2500"};
    Plugged plugged({size + QStringList{"--dev-eui", eui(21)},
                     size + QStringList{"--dev-eui", eui(22), "--fw-flash-corrupt"},
                     size + QStringList{"--dev-eui", eui(23), "--model", "28"},
                     size + QStringList{"--dev-eui", eui(24), "--split"}});
    QVERIFY(plugged.started());
    QStringList ports;
    for (int i = 0; i < 4; ++i)
        ports.append(plugged.path(i));
    const CliRun run = runCli({"fleet", "firmware", file.fileName(), "--ports", ports.join(',')});
    QCOMPARE(run.exitCode, 1);
    const QString sha =
        QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex());
    for (int i = 0; i < 4; ++i) {
        // Not a terminal: a line per event, the outcome last.
        const QList<QStringList> rows = rowsOf(run.out, plugged.path(i));
        QVERIFY(rows.size() >= 3);
        const QString outcome = rows.last().last();
        const bool tookFile = plugged.simulators[i]->takeLines().contains(
            QStringLiteral("firmware 2500 %1").arg(sha));
        QVERIFY(tookFile);
        // Each device's settings were kept before its update, whatever came of it.
        const QVector<DeviceHistory::Entry> kept = DeviceHistory().entries(eui(21 + i));
        QCOMPARE(kept.size(), 1);
        const QString backup = "; settings backed up to " + kept.first().path;
        if (i == 1) {
            QVERIFY2(outcome.startsWith("failed: Can't update firmware, flash memory corruption") &&
                         outcome.endsWith(backup),
                     qPrintable(outcome));
        } else {
            QCOMPARE(outcome, "updated" + backup);
            QCOMPARE(rows.last().at(2), eui(21 + i));
        }
    }
}

namespace {

// A PK-20 profile of three changed settings and an AppEUI, which is ignored.
QByteArray pk20Profile(const QTemporaryDir& dir, const char* extra = "")
{
    const QString path = dir.filePath("profile.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(R"({"model": 1, "params": {"10": "01", "12": "00", "16": "02",)") +
               extra + R"( "57": "0102030405060708"}})");
    return path.toUtf8();
}

const QList<std::pair<uint16_t, QByteArray>> profileValues{
    {10, "\x01"}, {12, QByteArray(1, '\0')}, {16, "\x02"}};

} // namespace

void CliFleetTest::applyToEightDevices()
{
    Plugged plugged({{"--dev-eui", eui(31)},
                     {"--dev-eui", eui(32), "--split"},
                     {"--dev-eui", eui(33), "--latency-ms", "5"},
                     {"--dev-eui", eui(34), "--silent"},
                     {"--dev-eui", eui(35), "--corrupt-every", "5"},
                     {"--dev-eui", eui(36), "--model", "7"},
                     {"--dev-eui", eui(37), "--password", "1A2B"},
                     // Paced slowly, so that it is pulled while its settings are read.
                     {"--dev-eui", eui(38), "--baud", "4800"}});
    QVERIFY(plugged.started());
    QTemporaryDir dir;
    const QString profile = QString::fromUtf8(pk20Profile(dir));
    QVector<QByteArray> appEuis;
    for (const auto& simulator : plugged.simulators)
        appEuis.append(simulator->storedValue(57));

    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUELT_SIMULATED_PORTS", plugged.variable());
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    cli.setProcessEnvironment(environment);
    cli.start(QCoreApplication::applicationDirPath() + "/quelt-cli",
              {"fleet", "apply", profile, "--all", "--report", dir.filePath("report.json")});
    // The last device is pulled once its settings are being read.
    DevsimProcess& pulled = *plugged.simulators[7];
    QVERIFY(QTest::qWaitFor(
        [&] {
            const auto received = pulled.received();
            return std::any_of(received.begin(), received.end(), [](const auto& trace) {
                return trace.line.endsWith(QLatin1String(" 16"));
            });
        },
        20000));
    pulled.kill();
    QVERIFY(cli.waitForFinished(60000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QCOMPARE(cli.exitCode(), 1);
    QVERIFY2(err.contains("Ignored in the profile: 57"), qPrintable(err));

    QFile reportFile(dir.filePath("report.json"));
    QVERIFY(reportFile.open(QIODevice::ReadOnly));
    const QJsonObject report = QJsonDocument::fromJson(reportFile.readAll()).object();
    QCOMPARE(report.value("ignored").toArray(), QJsonArray{57});
    QHash<QString, QJsonObject> byPort;
    for (const QJsonValue row : report.value("devices").toArray())
        byPort.insert(row.toObject().value("port").toString(), row.toObject());
    QCOMPARE(byPort.size(), 8);
    const QStringList outcomes{"verified", "verified", "verified", "silent",
                               "verified", "skipped",  "failed",   "failed"};
    for (int i = 0; i < 8; ++i) {
        const QJsonObject row = byPort.value(plugged.path(i));
        QVERIFY2(row.value("outcome").toString() == outcomes[i],
                 qPrintable(QString::number(i) + ": " + row.value("outcome").toString() + " " +
                            row.value("failure").toString()));
        if (i != 3 && i != 7)
            QCOMPARE(row.value("deveui").toString(), eui(31 + i));
    }
    QVERIFY(byPort.value(plugged.path(5)).value("failure").toString().contains("model 7"));
    QCOMPARE(byPort.value(plugged.path(6)).value("failure").toString(),
             QStringLiteral("Access denied"));
    QCOMPARE(byPort.value(plugged.path(0)).value("changed").toArray(), (QJsonArray{10, 12, 16}));
    const QJsonArray verified = byPort.value(plugged.path(0)).value("verified").toArray();
    for (const int id : {10, 12, 16})
        QVERIFY(verified.contains(id));
    QVERIFY(byPort.value(plugged.path(0)).value("differing").toArray().isEmpty());

    // On the devices' side: the healthy ones hold the profile and their own
    // AppEUI; the others were not changed.
    for (int i = 0; i < 7; ++i) {
        if (i == 3)
            continue;
        const bool written = outcomes[i] == "verified";
        for (const auto& [id, value] : profileValues)
            QVERIFY2((plugged.simulators[i]->storedValue(id) == value) == written,
                     qPrintable(QStringLiteral("device %1, id %2").arg(i).arg(id)));
        QCOMPARE(plugged.simulators[i]->storedValue(57), appEuis[i]);
    }
}

void CliFleetTest::applyReportAsCsv()
{
    Plugged plugged({{"--dev-eui", eui(41)}});
    QVERIFY(plugged.started());
    QTemporaryDir dir;
    const QString profile = QString::fromUtf8(pk20Profile(dir));
    const QString report = dir.filePath("report.csv");
    const CliRun run =
        runCli({"fleet", "apply", profile, "--ports", plugged.path(0), "--report", report});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral(
                           "port,model,deveui,outcome,seconds,changed,verified,differing,failure"));
    const QStringList fields = lines[1].split(',');
    QCOMPARE(fields.mid(0, 4), (QStringList{plugged.path(0), "1", eui(41), "verified"}));
    QCOMPARE(fields.at(5), QStringLiteral("10 12 16"));
    QCOMPARE(fields.at(7), QString());

    // A second run finds nothing to change: still verified, told in Russian.
    const CliRun again =
        runCli({"fleet", "apply", profile, "--ports", plugged.path(0), "--lang", "ru"});
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    const QStringList last =
        QString::fromUtf8(again.out).split('\n', Qt::SkipEmptyParts).last().split('\t');
    QCOMPARE(last.at(1), QStringLiteral("1 Квелт ПК-20"));
    QCOMPARE(last.at(3), QStringLiteral("готово"));
    QCOMPARE(last.at(5), QStringLiteral("проверено"));
}

// Two devices telling one DevEUI get nothing, however the profile fits them;
// the third is written.
void CliFleetTest::applyRefusesSharedDevEui()
{
    Plugged plugged({{"--dev-eui", eui(51)}, {"--dev-eui", eui(52)}, {"--dev-eui", eui(51)}});
    QVERIFY(plugged.started());
    QTemporaryDir dir;
    const QString profile = QString::fromUtf8(pk20Profile(dir));
    const QString report = dir.filePath("report.json");
    const QByteArray before = plugged.simulators[0]->storedValue(10);
    const CliRun run = runCli({"fleet", "apply", profile, "--all", "--report", report}, {},
                              plugged.variable());
    QCOMPARE(run.exitCode, 1);
    const QString reason = QStringLiteral("%1 and %2 both report the DevEUI %3")
                               .arg(plugged.path(0), plugged.path(2), eui(51));
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    for (const int twin : {0, 2}) {
        QCOMPARE(plugged.simulators[twin]->received(10).size(), 0);
        QCOMPARE(plugged.simulators[twin]->storedValue(10), before);
    }
    QCOMPARE(plugged.simulators[1]->received(10).size(), 1);
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList outcomes;
    for (const QJsonValue row : QJsonDocument::fromJson(file.readAll())
                                    .object()
                                    .value("devices")
                                    .toArray())
        outcomes.append(row.toObject().value("outcome").toString());
    QCOMPARE(outcomes, (QStringList{"failed", "verified", "failed"}));
}

void CliFleetTest::deviceTextsEscaped_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("shown");
    QTest::newRow("terminal title") << QStringLiteral("fw\x1b]0;owned\x07 2")
                                    << QStringLiteral("fw\\x1B]0;owned\\x07 2");
    QTest::newRow("clear screen") << QStringLiteral("\x1b[2Jfw") << QStringLiteral("\\x1B[2Jfw");
    QTest::newRow("a line of its own") << QStringLiteral("fw\nport\t7") << QStringLiteral("fw\\x0Aport\\x097");
    QTest::newRow("a backslash stays readable") << QStringLiteral("fw\\x1B") << QStringLiteral("fw\\\\x1B");
}

// A device's texts reach the operator's terminal and reports escaped.
void CliFleetTest::deviceTextsEscaped()
{
    QFETCH(QString, firmware);
    QFETCH(QString, shown);
    Plugged plugged({{"--dev-eui", eui(61), "--firmware", firmware}});
    QVERIFY(plugged.started());
    const CliRun run = runCli({"fleet", "list"}, {}, plugged.variable());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QList<QStringList> rows = rowsOf(run.out, plugged.path(0));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(3), shown);
    for (const char control : {'\x1b', '\x07', '\r'})
        QVERIFY(!run.out.contains(control));
}

// The report's time is each device's own, not the time until the report.
void CliFleetTest::reportSecondsPerDevice()
{
    Plugged plugged({{"--dev-eui", eui(71)}, {"--dev-eui", eui(72), "--latency-ms", "60"}});
    QVERIFY(plugged.started());
    QTemporaryDir dir;
    const QString profile = QString::fromUtf8(pk20Profile(dir));
    const QString report = dir.filePath("report.json");
    const CliRun run = runCli({"fleet", "apply", profile, "--all", "--report", report}, {},
                              plugged.variable());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QHash<QString, double> seconds;
    for (const QJsonValue row :
         QJsonDocument::fromJson(file.readAll()).object().value("devices").toArray())
        seconds.insert(row.toObject().value("port").toString(),
                       row.toObject().value("seconds").toDouble());
    // Every answer of the second waits 60 ms: its write takes seconds, the first's far less.
    QVERIFY2(seconds.value(plugged.path(0)) * 2 < seconds.value(plugged.path(1)),
             qPrintable(QStringLiteral("%1 s and %2 s")
                            .arg(seconds.value(plugged.path(0)))
                            .arg(seconds.value(plugged.path(1)))));
}

QTEST_GUILESS_MAIN(CliFleetTest)
#include "test_cli_fleet.moc"
