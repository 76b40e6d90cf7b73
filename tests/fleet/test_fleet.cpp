#include "link/fleet/FleetPorts.h"
#include "link/fleet/FleetRun.h"
#include "params/core/DeviceHistory.h"
#include "params/core/ModelParameters.h"
#include "params/core/ParameterIds.h"
#include "tests/support/DevsimProcess.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

using Outcome = FleetDevice::Outcome;

// One device of a case: the simulator's options, the model the port is opened
// as, and what the run must end with.
struct DeviceCase
{
    QStringList simulator;
    int openAs;
    Outcome outcome;
    int model;      // 0: never identified
    QString devEui; // empty: none told
};
Q_DECLARE_METATYPE(QList<DeviceCase>)

namespace {

// The simulators of one case and a run over their ports.
struct Fleet
{
    explicit Fleet(const QList<DeviceCase>& cases)
    {
        QList<FleetTarget> targets;
        for (const DeviceCase& device : cases) {
            simulators.push_back(std::make_unique<DevsimProcess>(device.simulator));
            targets.append({simulators.back()->slavePath(), uint8_t(device.openAs)});
        }
        run = std::make_unique<FleetRun>(targets);
    }
    bool started() const
    {
        return std::all_of(simulators.begin(), simulators.end(),
                           [](const auto& simulator) { return simulator->started(); });
    }
    FleetDevice& device(int index) { return *run->devices().at(index); }

    std::vector<std::unique_ptr<DevsimProcess>> simulators;
    std::unique_ptr<FleetRun> run;
};

QStringList devEui(const QString& hex, const QStringList& more = {})
{
    return QStringList{"--dev-eui", hex} + more;
}

void compareOutcomes(Fleet& fleet, const QList<DeviceCase>& cases)
{
    for (int i = 0; i < cases.size(); ++i) {
        const FleetDevice& device = fleet.device(i);
        const QByteArray where = QByteArray::number(i) + ": " + device.failure().toUtf8();
        QVERIFY2(device.outcome() == cases[i].outcome, where);
        QCOMPARE(int(device.model().value_or(0)), cases[i].model);
        QCOMPARE(device.devEui(), cases[i].devEui);
        QCOMPARE(device.step(), FleetDevice::Step::Done);
    }
}

QByteArray firmwareImage(int size)
{
    QByteArray image;
    for (int i = 0; i < size; ++i)
        image.append(char((i * 37) ^ (i >> 2)));
    return image;
}

// A firmware file of the simulators' size in `dir`.
QString firmwareFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("new.qbf");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(firmwareImage(3000));
    return path;
}

// The settings a history document keeps, by id.
QJsonObject keptParams(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    // Kept before an update, the document changed nothing.
    if (!document.value("changed").toArray().isEmpty())
        return {};
    return document.value("params").toObject();
}

// What each simulator holds for setting 16, as a history document writes it.
QStringList heldPower(Fleet& fleet)
{
    QStringList held;
    for (const auto& simulator : fleet.simulators)
        held.append(QString::fromLatin1(simulator->storedValue(16).toHex().toUpper()));
    return held;
}

// Each device's backup: one entry in its history, made before the update
// (`backups` false: none), holding the device's own setting 16 (`held`) and
// none of its keys, addresses or cellular password.
void compareBackups(Fleet& fleet, const DeviceHistory& history, const QList<bool>& backups,
                    const QStringList& held)
{
    for (int i = 0; i < backups.size(); ++i) {
        const FleetDevice& device = fleet.device(i);
        const QVector<DeviceHistory::Entry> entries = history.entries(device.devEui());
        QCOMPARE(int(entries.size()), backups[i] ? 1 : 0);
        if (!backups[i])
            continue;
        QCOMPARE(device.backupResult()->entry, entries.first().path);
        const QJsonObject params = keptParams(entries.first().path);
        QVERIFY2(!params.isEmpty(), qPrintable(entries.first().path));
        for (const char* secret : {"57", "58", "59", "60", "61", "76"})
            QVERIFY2(!params.contains(secret), secret);
        if (ModelSettingIds(*device.model()).contains(16))
            QCOMPARE(params.value("16").toString(), held[i]);
    }
}

} // namespace

class FleetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void discoverPluggedPorts();
    void identify_data();
    void identify();
    void readSettings();
    void updateFirmware_data();
    void updateFirmware();
    void firmwareNotBackedUp_data();
    void firmwareNotBackedUp();
};

void FleetTest::initTestCase()
{
    // Several links trace at once: their lines would bury the test's own.
    QLoggingCategory::setFilterRules(QStringLiteral("quelt.link.debug=false"));
}

void FleetTest::discoverPluggedPorts()
{
    struct Listed : PortEnumerator
    {
        QList<SerialPortDescription> ports;
        QList<SerialPortDescription> availablePorts() const override { return ports; }
    } listed;
    QTemporaryDir dir;
    const QString present = dir.filePath("ttyQ0");
    QFile(present).open(QIODevice::WriteOnly);
    listed.ports = {{"ttyACM0", "usb", 0x0483, 0x5740},
                    {"ttyUSB0", "other usb", 0x1a86, 0x7523},
                    {present, "simulated", 0x0483, 0x5740},
                    {dir.filePath("gone"), "simulated, unplugged", 0x0483, 0x5740},
                    {"ttyACM0", "listed twice", 0x0483, 0x5740}};
    const QList<FleetTarget> targets =
        FleetPorts::discover(listed, {"ttyS4", present}, uint8_t(GX3));
    QStringList ports;
    for (const FleetTarget& target : targets)
        ports.append(target.port);
    QCOMPARE(ports, (QStringList{"ttyACM0", present, "ttyS4"}));
    // Only the ports given by name are opened as the model given.
    QCOMPARE(targets.at(0).model, std::nullopt);
    QCOMPARE(targets.at(1).model, std::nullopt);
    QCOMPARE(targets.at(2).model, std::optional<uint8_t>(GX3));
    QCOMPARE(FleetPorts::repeated({"a", "b", "a"}), std::optional<QString>("a"));
    QCOMPARE(FleetPorts::repeated({"a", "b"}), std::nullopt);
}

void FleetTest::identify_data()
{
    QTest::addColumn<QList<DeviceCase>>("cases");
    const QString eui1 = "70B3D5E75E000001", eui2 = "70B3D5E75E000002";
    QTest::newRow("two of one model keep their own DevEUI")
        << QList<DeviceCase>{{devEui(eui1, {"--latency-ms", "5"}), 1, Outcome::Identified, 1, eui1},
                             {devEui(eui2, {"--split"}), 1, Outcome::Identified, 1, eui2}};
    QTest::newRow("models of other speeds and lines side by side")
        << QList<DeviceCase>{{devEui(eui1, {"--model", "16"}), 16, Outcome::Identified, 16, eui1},
                             {devEui(eui2, {"--model", "28"}), 28, Outcome::Identified, 28, eui2},
                             {QStringList{"--model", "7", "--dev-eui", "70B3D5E75E000007"}, 1,
                              Outcome::Identified, 7, "70B3D5E75E000007"}};
    QTest::newRow("a silent device does not hold the others") << QList<DeviceCase>{
        {{"--silent"}, 1, Outcome::Silent, 0, ""},
        {devEui(eui1, {"--corrupt-every", "5"}), 1, Outcome::Identified, 1, eui1}};
}

void FleetTest::identify()
{
    QFETCH(QList<DeviceCase>, cases);
    Fleet fleet(cases);
    QVERIFY(fleet.started());
    fleet.run->start([](FleetDevice& device) { device.identify(); });
    fleet.run->wait();
    compareOutcomes(fleet, cases);
    for (int i = 0; i < cases.size(); ++i) {
        if (cases[i].outcome == Outcome::Identified)
            QCOMPARE(fleet.device(i).firmware(), QStringLiteral("fw 2.1.0"));
    }
}

void FleetTest::readSettings()
{
    const QString eui1 = "70B3D5E75E000011", eui2 = "70B3D5E75E000012";
    const QList<DeviceCase> cases{
        {devEui(eui1, {"--model", "3"}), 1, Outcome::Read, 3, eui1},
        {devEui(eui2, {"--model", "3"}), 1, Outcome::Read, 3, eui2},
        {devEui("70B3D5E75E000013", {"--model", "3", "--wrong-size", "16"}), 1, Outcome::Failed, 3,
         "70B3D5E75E000013"}};
    Fleet fleet(cases);
    QVERIFY(fleet.started());
    // One device's transmission power differs: its profile must say so, the
    // other's must not.
    fleet.simulators[1]->control("set 16 02");
    const QStringList held = heldPower(fleet);
    QCOMPARE(held[1], QStringLiteral("02"));
    fleet.run->start([](FleetDevice& device) { device.readSettings(); });
    fleet.run->wait();
    compareOutcomes(fleet, cases);
    QVERIFY(fleet.device(2).failure().contains("wrong size"));
    const auto params = [&](int index) {
        const QJsonObject document =
            QJsonDocument::fromJson(fleet.device(index).settingsProfile()).object();
        [&] { QCOMPARE(document.value("model").toInt(), 3); }();
        return document.value("params").toObject();
    };
    QCOMPARE(params(1).value("16").toString(), QStringLiteral("02"));
    QVERIFY(params(0).value("16").toString() != QStringLiteral("02"));
    for (const char* identity : {"57", "58", "59", "60", "61"})
        QVERIFY2(!params(0).contains(identity), identity);
}

void FleetTest::updateFirmware_data()
{
    QTest::addColumn<QList<DeviceCase>>("cases");
    QTest::addColumn<int>("pulled");    // the device unplugged once its upload begins
    QTest::addColumn<int>("onlyModel"); // 0: any
    const QString eui1 = "70B3D5E75E000021", eui2 = "70B3D5E75E000022", eui3 = "70B3D5E75E000023",
                  eui4 = "70B3D5E75E000024";
    const QStringList size{"--fw-size", "3000"};
    QTest::newRow("one flash corrupted, one unplugged, one of another model")
        << QList<DeviceCase>{{devEui(eui1, size), 1, Outcome::Updated, 1, eui1},
                             {devEui(eui2, size + QStringList{"--fw-flash-corrupt"}), 1,
                              Outcome::Failed, 1, eui2},
                             {devEui(eui3, size), 1, Outcome::Failed, 1, eui3},
                             {devEui(eui4, size + QStringList{"--model", "7"}), 1, Outcome::Skipped,
                              7, eui4}}
        << 2 << 1;
    QTest::newRow("echo line in chunks beside a whole file")
        << QList<DeviceCase>{{devEui(eui1, size + QStringList{"--model", "28"}), 28,
                              Outcome::Updated, 28, eui1},
                             {devEui(eui2, size), 1, Outcome::Updated, 1, eui2}}
        << -1 << 0;
}

void FleetTest::updateFirmware()
{
    QFETCH(QList<DeviceCase>, cases);
    QFETCH(int, pulled);
    QFETCH(int, onlyModel);
    QTemporaryDir dir;
    const QString path = firmwareFile(dir);
    const QByteArray image = firmwareImage(3000);
    const DeviceHistory history(dir.filePath("history"));

    Fleet fleet(cases);
    QVERIFY(fleet.started());
    // One device's settings differ from the others': its backup must hold its own.
    fleet.simulators[1]->control("set 16 02");
    const QStringList held = heldPower(fleet);
    QCOMPARE(held[1], QStringLiteral("02"));
    if (pulled >= 0) {
        FleetDevice& device = fleet.device(pulled);
        connect(&device, &FleetDevice::changed, this, [&fleet, &device, pulled] {
            if (device.step() == FleetDevice::Step::Firmware)
                fleet.simulators[pulled]->kill();
        });
    }
    const std::optional<uint8_t> only =
        onlyModel ? std::optional<uint8_t>(onlyModel) : std::nullopt;
    fleet.run->start([&](FleetDevice& device) { device.updateFirmware(path, only, history); });
    fleet.run->wait();
    compareOutcomes(fleet, cases);
    // Every device of the chosen model was backed up before its update began,
    // whether the update then failed or not.
    QList<bool> backups;
    for (const DeviceCase& device : cases)
        backups.append(device.outcome != Outcome::Skipped);
    compareBackups(fleet, history, backups, held);

    // Checked on the devices' side: each updated one took the whole file.
    const QByteArray sha = QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex();
    for (int i = 0; i < cases.size(); ++i) {
        if (cases[i].outcome != Outcome::Updated)
            continue;
        QVERIFY(fleet.simulators[i]->takeLines().contains(
            QStringLiteral("firmware 3000 %1").arg(QString::fromLatin1(sha))));
    }
    if (onlyModel == 1) {
        QVERIFY(fleet.device(1).failure().contains("flash memory corruption"));
        QVERIFY(fleet.device(3).failure().contains("model 7"));
    }
}

void FleetTest::firmwareNotBackedUp_data()
{
    QTest::addColumn<QList<DeviceCase>>("cases");
    QTest::addColumn<bool>("historyWritable");
    QTest::addColumn<QString>("failure"); // the reason of every failed device
    const QString eui1 = "70B3D5E75E000031", eui2 = "70B3D5E75E000032";
    const QStringList size{"--fw-size", "3000"};
    QTest::newRow("no history folder can be made: none is updated")
        << QList<DeviceCase>{{devEui(eui1, size), 1, Outcome::Failed, 1, eui1},
                             {devEui(eui2, size + QStringList{"--model", "28"}), 28,
                              Outcome::Failed, 28, eui2}}
        << false << "cannot create";
    QTest::newRow("a broken value stops its device only")
        << QList<DeviceCase>{{devEui(eui1, size + QStringList{"--wrong-size", "16"}), 1,
                              Outcome::Failed, 1, eui1},
                             {devEui(eui2, size), 1, Outcome::Updated, 1, eui2}}
        << true << "parameter(s) 16 could not be read";
    for (const char* kind : {"short", "unknown", "other"}) {
        const QString fault = QStringLiteral("16=%1").arg(QLatin1String(kind));
        QTest::addRow("a %s answer stops its device's backup and update", kind)
            << QList<DeviceCase>{{devEui(eui1, size + QStringList{"--malformed-answer", fault}), 1,
                                  Outcome::Failed, 1, eui1},
                                 {devEui(eui2, size), 1, Outcome::Updated, 1, eui2}}
            << true << "parameter(s) 16 could not be read";
    }
    // A production-only model: nothing of it is kept, and nothing stops its update.
    QTest::newRow("a model without settings is updated without a backup")
        << QList<DeviceCase>{{size + QStringList{"--model", "46"}, 1, Outcome::Updated, 46, ""}}
        << false << "";
}

void FleetTest::firmwareNotBackedUp()
{
    QFETCH(QList<DeviceCase>, cases);
    QFETCH(bool, historyWritable);
    QFETCH(QString, failure);
    QTemporaryDir dir;
    const QString path = firmwareFile(dir);
    // A file where the history's folder should be: no folder can be made in it.
    const QString root = dir.filePath("history");
    if (!historyWritable)
        QVERIFY(QFile(root).open(QIODevice::WriteOnly));
    const DeviceHistory history(root + "/quelt");

    Fleet fleet(cases);
    QVERIFY(fleet.started());
    const QStringList held = heldPower(fleet);
    fleet.run->start(
        [&](FleetDevice& device) { device.updateFirmware(path, std::nullopt, history); });
    fleet.run->wait();
    compareOutcomes(fleet, cases);
    QList<bool> backups;
    for (int i = 0; i < cases.size(); ++i) {
        const bool updated = cases[i].outcome == Outcome::Updated;
        const bool hasSettings = !ModelSettingIds(uint8_t(cases[i].model)).isEmpty();
        backups.append(updated && hasSettings);
        QCOMPARE(fleet.device(i).backupResult()->outcome == SettingsBackupResult::NoSettings,
                 !hasSettings);
        const QStringList lines = fleet.simulators[i]->takeLines();
        QCOMPARE(lines.indexOf(QRegularExpression("^bootloader")) >= 0, updated);
        if (updated)
            continue;
        const QString reason = fleet.device(i).failure();
        QVERIFY2(reason.startsWith("no backup could be made (") && reason.contains(failure) &&
                     reason.endsWith("): the firmware was not updated"),
                 qPrintable(reason));
    }
    compareBackups(fleet, history, backups, held);

    // The devices not updated still run their firmware: they answer as before.
    fleet.run->start([](FleetDevice& device) { device.identify(); });
    fleet.run->wait();
    for (int i = 0; i < cases.size(); ++i) {
        QCOMPARE(fleet.device(i).outcome(), Outcome::Identified);
        // A model without state values tells no firmware.
        if (!cases[i].devEui.isEmpty())
            QCOMPARE(fleet.device(i).firmware(), QStringLiteral("fw 2.1.0"));
    }
}

QTEST_GUILESS_MAIN(FleetTest)
#include "test_fleet.moc"
