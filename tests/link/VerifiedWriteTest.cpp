#include "tests/link/VerifiedWriteTest.h"

#include "link/core/DeviceExchanger.h"
#include "link/core/VerifiedWrite.h"
#include "params/core/DeviceHistory.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/InProcessDevsim.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

constexpr int SettingsBlock = 10; // packet type of the settings block
constexpr int WaitMs = 20000;

// "ID=HEX ID=HEX" as settings values.
SettingsValues values(const QString& text)
{
    SettingsValues parsed;
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char('='));
        parsed.insert(uint16_t(parts.at(0).toUInt()), QByteArray::fromHex(parts.at(1).toLatin1()));
    }
    return parsed;
}

// A link connected to the simulator in this process: what is checked here is
// the write's logic, which does not depend on the transport (TransportTest
// shows both lines give the same results).
struct Connected
{
    explicit Connected(const QStringList& simulatorArgs, uint8_t model)
        : sim(QStringList{"--model", QString::number(model)} + simulatorArgs)
    {
        values.currentDeviceType = EDeviceType(model);
        QSignalSpy connected(&link, &DeviceExchanger::DeviceConnected);
        ready = sim.started() && link.SearchDevice(sim.portName()) &&
                waitUntil([&] { return connected.count() > 0; }, WaitMs);
    }

    VerifiedWriteResult run(VerifiedWrite& write, const SettingsValues& wanted)
    {
        QSignalSpy finished(&write, &VerifiedWrite::Finished);
        write.start(wanted);
        if (!waitUntil([&] { return finished.count() > 0; }, WaitMs))
            return {};
        return finished.first().first().value<VerifiedWriteResult>();
    }

    InProcessDevsim sim;
    DeviceValues values;
    DeviceExchanger link{values, InProcessDevsim::makePort()};
    bool ready = false;
};

} // namespace

void VerifiedWriteTest::outcomes_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("simulatorArgs");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QList<int>>("differing");
    QTest::addColumn<QString>("deviceHolds");

    QTest::newRow("a change is written and read back")
        << 1 << QStringList{} << "4=01" << int(VerifiedWriteResult::Applied) << 1 << QList<int>{}
        << "4=01";
    QTest::newRow("a value the device changes on write is named")
        << 1 << QStringList{"--alter-on-write", "16=07"} << "4=01"
        << int(VerifiedWriteResult::Differs) << 1 << QList<int>{16} << "4=01 16=07";
    QTest::newRow("nothing to change sends nothing")
        << 1 << QStringList{} << "4=02" << int(VerifiedWriteResult::NoChange) << 0 << QList<int>{}
        << "4=02";
    QTest::newRow("a value dropped in the read sends nothing")
        << 1 << QStringList{"--wrong-size", "16"} << "4=01"
        << int(VerifiedWriteResult::ReadIncomplete) << 0 << QList<int>{} << "4=02";
    for (const char* kind : {"short", "unknown", "other"}) {
        const QString fault = QStringLiteral("16=%1").arg(QLatin1String(kind));
        QTest::addRow("a %s answer in the read sends nothing", kind)
            << 1 << QStringList{"--malformed-answer", fault} << "4=01"
            << int(VerifiedWriteResult::ReadIncomplete) << 0 << QList<int>{} << "4=02";
        QTest::addRow("a %s answer in the read-back is no confirmation", kind)
            << 1
            << QStringList{"--alter-on-write", "16=07", "--malformed-answer", fault,
                           "--malformed-after-write"}
            << "4=01" << int(VerifiedWriteResult::Differs) << 1 << QList<int>{16} << "4=01 16=07";
    }
    QTest::newRow("a low limit above the device's high one sends nothing")
        << 37 << QStringList{} << "80=7F" << int(VerifiedWriteResult::RulesBroken) << 0
        << QList<int>{} << "";
    QTest::newRow("a locked device refuses")
        << 1 << QStringList{"--password", "1A2B"} << "4=01"
        << int(VerifiedWriteResult::AccessDenied) << 1 << QList<int>{} << "4=02";
    QTest::newRow("a model without settings gets no empty block")
        << 5 << QStringList{} << "" << int(VerifiedWriteResult::NotSupported) << 0 << QList<int>{}
        << "";
    QTest::newRow("a DLX-1 is written like any model")
        << 30 << QStringList{} << "4=01" << int(VerifiedWriteResult::Applied) << 1 << QList<int>{}
        << "4=01";
}

void VerifiedWriteTest::outcomes()
{
    QFETCH(int, model);
    QFETCH(QStringList, simulatorArgs);
    QFETCH(QString, wanted);
    QFETCH(int, outcome);
    QFETCH(int, blocks);
    QFETCH(QList<int>, differing);
    QFETCH(QString, deviceHolds);

    Connected device(simulatorArgs, uint8_t(model));
    QVERIFY(device.ready);
    VerifiedWrite write(device.link, uint8_t(model), {});
    const VerifiedWriteResult result = device.run(write, values(wanted));
    QCOMPARE(int(result.outcome), outcome);
    QList<int> differingIds;
    for (uint16_t id : result.differing())
        differingIds.append(id);
    QCOMPARE(differingIds, differing);
    QCOMPARE(device.sim.received(SettingsBlock).size(), blocks);
    const SettingsValues held = values(deviceHolds);
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        QCOMPARE(device.sim.storedValue(it.key()), it.value());
}

void VerifiedWriteTest::confirmation_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("deviceHolds");
    QTest::newRow("confirmed") << true << int(VerifiedWriteResult::Applied) << QByteArray("\x01");
    QTest::newRow("cancelled") << false << int(VerifiedWriteResult::Cancelled)
                               << QByteArray("\x02");
}

void VerifiedWriteTest::confirmation()
{
    QFETCH(bool, confirmed);
    QFETCH(int, outcome);
    QFETCH(QByteArray, deviceHolds);

    Connected device({}, 1);
    QVERIFY(device.ready);
    VerifiedWrite::Options options;
    options.confirm = true;
    VerifiedWrite write(device.link, 1, options);
    connect(&write, &VerifiedWrite::ChangesFound, this, [&](const QVector<SettingChange>& changes) {
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().id, uint16_t(4));
        // Nothing reaches the device while the user decides.
        QCOMPARE(device.sim.received(SettingsBlock).size(), 0);
        confirmed ? write.Confirm() : write.Cancel();
    });
    const VerifiedWriteResult result = device.run(write, values("4=01"));
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(device.sim.storedValue(4), deviceHolds);
}

void VerifiedWriteTest::backupHoldsTheOldValuesWithoutSecrets()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    Connected device({}, 1);
    QVERIFY(device.ready);
    DeviceHistory history(data.path() + QStringLiteral("/history"));
    VerifiedWrite::Options options;
    options.history = &history;
    options.devEui = QStringLiteral("70b3d5e75e001234");
    VerifiedWrite write(device.link, 1, options);
    const VerifiedWriteResult result =
        device.run(write, values("4=01 58=000102030405060708090A0B0C0D0E0F"));
    QCOMPARE(int(result.outcome), int(VerifiedWriteResult::Applied));

    const QVector<DeviceHistory::Entry> entries = history.entries(options.devEui);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().path, result.historyEntry);
    QCOMPARE(entries.first().changed, (QVector<uint16_t>{4, 58}));
    QFile file(entries.first().path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject params =
        QJsonDocument::fromJson(file.readAll()).object().value("params").toObject();
    QCOMPARE(params.value("4").toString(), QStringLiteral("02"));
    for (const char* secret : {"57", "58", "59", "60", "61", "76"})
        QVERIFY2(!params.contains(secret), secret);
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(entries.first().path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    QCOMPARE(
        ::stat(QFile::encodeName(data.path() + "/history/70B3D5E75E001234").constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
}
