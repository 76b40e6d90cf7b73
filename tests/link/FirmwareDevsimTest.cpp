#include "tests/link/FirmwareDevsimTest.h"

#include "tests/link/FirmwareImage.h"
#include "tests/link/Session.h"
#include "tests/support/DevsimProcess.h"

#include <QTemporaryDir>
#include <QtTest>

using Outcome = DeviceExchanger::FirmwareOutcome;

namespace {

// The link's waits a quarter as long as the device's; the simulator keeps its own pace.
const LinkTimeouts Scaled = LinkTimeouts().scaled(0.25);
// Restart delay, the bootloader's start and the watchdog, on a loaded machine.
const int UpdateWaitMs = Scaled.reconnectMs + Scaled.firmwareStartMs + 10000;

bool tookTheFile(DevsimProcess& sim)
{
    return QTest::qWaitFor([&] { return sim.takeLines().contains(FirmwareImage::digestLine()); },
                           2000);
}

DevsimProcess* startSimulator(std::unique_ptr<DevsimProcess>& sim, int model,
                              const QStringList& more)
{
    sim =
        std::make_unique<DevsimProcess>(QStringList{"--model", QString::number(model), "--fw-size",
                                                    QString::number(FirmwareImage::Size)} +
                                        more);
    return sim.get();
}

} // namespace

void FirmwareDevsimTest::initTestCase()
{
    DevsimProcess probe({"--model", "1"});
    if (!probe.started())
        QSKIP("quelt-devsim is not available");
}

void FirmwareDevsimTest::update_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("during"); // what the test does once the bootloader runs
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("percent");
    const QString lost = "Connection with device is lost";
    for (const int model : {int(PK20), int(GX3)}) {
        const QString name = model == PK20 ? "PK-20 whole file, " : "GX-3 chunks, ";
        QTest::newRow(qPrintable(name + "done"))
            << model << QStringList{} << "" << int(Outcome::Done)
            << "Frimware uploading done, device disconnected" << 100;
        QTest::newRow(qPrintable(name + "state 2"))
            << model << QStringList{"--fw-fail"} << "" << int(Outcome::Failed)
            << "Frimware uploading failed, device disconnected" << -1;
        QTest::newRow(qPrintable(name + "state 3"))
            << model << QStringList{"--fw-flash-corrupt"} << "" << int(Outcome::FlashCorrupted)
            << "Can't update firmware, flash memory corruption. Device disconnected" << -2;
        QTest::newRow(qPrintable(name + "stall"))
            << model << QStringList{"--fw-stall", "1000"} << "" << int(Outcome::ConnectionLost)
            << lost << -1;
        QTest::newRow(qPrintable(name + "device pulled mid-transfer"))
            << model << QStringList{"--fw-stall", "1000"} << "kill" << int(Outcome::ConnectionLost)
            << lost << -1;
        QTest::newRow(qPrintable(name + "no ready line"))
            << model << QStringList{} << "silence" << int(Outcome::ConnectionLost) << lost << -1;
    }
}

void FirmwareDevsimTest::update()
{
    QFETCH(int, model);
    QFETCH(QStringList, faults);
    QFETCH(QString, during);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QFETCH(int, percent);
    auto sim =
        std::make_unique<DevsimProcess>(QStringList{"--model", QString::number(model), "--fw-size",
                                                    QString::number(FirmwareImage::Size)} +
                                        faults);
    QVERIFY(sim->started());
    QTemporaryDir dir;
    const QString path = FirmwareImage::write(dir);

    WatchedLink w{EDeviceType(model)};
    w.link.setTimeouts(Scaled);
    QSignalSpy percents(&w.link, &DeviceExchanger::FWUpdPercent);
    QSignalSpy messages(&w.link, &DeviceExchanger::FWUpdMessage);
    QSignalSpy outcomes(&w.link, &DeviceExchanger::FirmwareUpdateFinished);
    QVERIFY(w.link.SearchDevice(sim->slavePath()));
    QVERIFY(QTest::qWaitFor([&] { return w.connected.count() == 1; }, 5000));
    w.link.SetFirmwareFilename(path);
    w.link.SendCommand(DeviceCommand::GoToBootloader);
    if (during == "silence") {
        QVERIFY(QTest::qWaitFor([&] { return w.disconnected.count() == 1; }, 5000));
        sim->control("silent on");
    }
    if (during == "kill") {
        QVERIFY(QTest::qWaitFor([&] { return sim->takeLines().contains("bootloader"); }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return percents.count() >= 2; }, 10000));
        sim->kill();
    }
    QVERIFY(QTest::qWaitFor([&] { return outcomes.count() == 1; }, UpdateWaitMs));
    QCOMPARE(int(outcomes.first().first().value<Outcome>()), outcome);
    const QString shown = outcome == int(Outcome::ConnectionLost)
                              ? w.exchangeErrors.last().first().toString()
                              : messages.last().first().toString();
    QCOMPARE(shown, message);
    QCOMPARE(percents.last().first().toInt(), percent);
    if (outcome == int(Outcome::Done))
        QVERIFY(tookTheFile(*sim));
    QTest::qWait(300);
    QCOMPARE(outcomes.count(), 1);

    // The same link connects again: to the restarted device, or to a new one
    // where the old one is gone or stuck in its bootloader.
    if (outcome == int(Outcome::ConnectionLost))
        sim = std::make_unique<DevsimProcess>(QStringList{"--model", QString::number(model)});
    w.link.SetFirmwareFilename(QString());
    QVERIFY(w.link.SearchDevice(sim->slavePath()));
    QVERIFY(QTest::qWaitFor([&] { return w.connected.count() == 2; }, 10000));
}

void FirmwareDevsimTest::recoverFromBootloader_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("killedMidUpdate");
    for (const int model : {int(PK20), int(GX3)}) {
        const QString name = model == PK20 ? "PK-20, " : "GX-3, ";
        QTest::newRow(qPrintable(name + "found in its bootloader")) << model << false;
        QTest::newRow(qPrintable(name + "pulled mid-update, plugged in again")) << model << true;
    }
}

void FirmwareDevsimTest::recoverFromBootloader()
{
    QFETCH(int, model);
    QFETCH(bool, killedMidUpdate);
    QTemporaryDir dir;
    const QString path = FirmwareImage::write(dir);
    WatchedLink w{EDeviceType(model)};
    w.link.setTimeouts(Scaled);
    QSignalSpy messages(&w.link, &DeviceExchanger::FWUpdMessage);
    QSignalSpy outcomes(&w.link, &DeviceExchanger::FirmwareUpdateFinished);
    QSignalSpy inBootloader(&w.link, &DeviceExchanger::DeviceInBootloader);
    std::unique_ptr<DevsimProcess> sim;

    if (killedMidUpdate) {
        // The slow bootloader stops at 1000 bytes: the cable is pulled there.
        QVERIFY(startSimulator(sim, model, {"--fw-stall", "1000"})->started());
        QVERIFY(w.link.SearchDevice(sim->slavePath()));
        QVERIFY(QTest::qWaitFor([&] { return w.connected.count() == 1; }, 5000));
        w.link.SetFirmwareFilename(path);
        w.link.SendCommand(DeviceCommand::GoToBootloader);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return w.log.has("Send firmware file") ||
                       w.log.has("Send GZE firmware file first chunk");
            },
            10000));
        sim->kill();
        QVERIFY(QTest::qWaitFor([&] { return outcomes.count() == 1; }, UpdateWaitMs));
        QCOMPARE(outcomes.first().first().value<Outcome>(), Outcome::ConnectionLost);
        QCOMPARE(messages.last().first().toString(),
                 QString("Connection with device is lost during the upload. Plug the device in "
                         "again and upload the firmware again to bring it back"));
    }
    // Plugged in (again): the device comes up in its bootloader.
    QVERIFY(startSimulator(sim, model, {"--in-bootloader"})->started());
    QVERIFY(w.link.SearchDevice(sim->slavePath()));
    QVERIFY(QTest::qWaitFor([&] { return inBootloader.count() == 1; }, 5000));
    QCOMPARE(w.connected.count(), killedMidUpdate ? 1 : 0);
    w.link.SetFirmwareFilename(path);
    QVERIFY(w.link.RecoverDevice(QString()));
    QVERIFY(QTest::qWaitFor([&] { return outcomes.count() == (killedMidUpdate ? 2 : 1); },
                            UpdateWaitMs));
    QCOMPARE(outcomes.last().first().value<Outcome>(), Outcome::Done);
    QVERIFY(tookTheFile(*sim));
    // The new firmware runs: an ordinary connection finds it.
    QVERIFY(w.link.SearchDevice(sim->slavePath()));
    QVERIFY(
        QTest::qWaitFor([&] { return w.connected.count() == (killedMidUpdate ? 2 : 1); }, 10000));
}
