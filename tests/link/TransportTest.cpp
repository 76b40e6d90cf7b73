#include "tests/link/TransportTest.h"

#include "params/core/ParameterRegistry.h"
#include "tests/link/FirmwareImage.h"
#include "tests/link/Session.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/InProcessDevsim.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using Outcome = DeviceExchanger::FirmwareOutcome;

namespace {

constexpr int AnswerWaitMs = 5000;
constexpr int UpdateWaitMs = 20000;
constexpr uint16_t WrittenSetting = 16; // one byte, carried by the PK-20
// The device's own answer time; a restart into the bootloader is waited for
// less long, as the simulator restarts within a second.
LinkTimeouts testTimeouts()
{
    LinkTimeouts timeouts;
    timeouts.reconnectMs = 1000;
    timeouts.restartIdentificationMs = 500;
    return timeouts;
}

enum class Exchange
{
    Identify,
    ReadSettings,
    WriteSettings,
    Command,
    Firmware
};

// Everything the link reported, in order, then every packet and line the
// device took (echo counts depend on how the line cuts reads and are left out).
struct Transcript
{
    QStringList signalsSeen;
    QStringList deviceSide;
};

void record(WatchedLink& w, QStringList& seen)
{
    DeviceExchanger* link = &w.link;
    QObject::connect(link, &DeviceExchanger::DeviceConnected, [&seen](EDeviceType type) {
        seen << QStringLiteral("connected %1").arg(type);
    });
    QObject::connect(link, &DeviceExchanger::DeviceDisconnected,
                     [&seen] { seen << QStringLiteral("disconnected"); });
    QObject::connect(link, &DeviceExchanger::SettingsLoaded,
                     [&seen] { seen << QStringLiteral("settings loaded"); });
    QObject::connect(link, &DeviceExchanger::StateLoaded,
                     [&seen] { seen << QStringLiteral("state loaded"); });
    QObject::connect(link, &DeviceExchanger::InfoMessage,
                     [&seen](const QString& text) { seen << "info: " + text; });
    QObject::connect(link, &DeviceExchanger::ErrorMessage,
                     [&seen](const QString& text) { seen << "error: " + text; });
    QObject::connect(link, &DeviceExchanger::ExchangeError,
                     [&seen](const QString& text) { seen << "link error: " + text; });
    QObject::connect(link, &DeviceExchanger::PrintfReceived,
                     [&seen](const QString& text) { seen << "text: " + text.trimmed(); });
    QObject::connect(link, &DeviceExchanger::CommandAnswered, [&seen](int code) {
        seen << QStringLiteral("command %1 answered").arg(code);
    });
    QObject::connect(link, &DeviceExchanger::FWUpdMessage,
                     [&seen](const QString& text) { seen << "firmware: " + text; });
    QObject::connect(link, &DeviceExchanger::FWUpdPercent,
                     [&seen](int percent) { seen << QStringLiteral("percent %1").arg(percent); });
}

// Runs the event loop until `condition` holds. Unlike QTest::qWaitFor it does
// not sleep between looks, so a conversation of a hundred round trips on the
// in-process line is not paced by the waiting itself.
template <class Condition> bool waitUntil(Condition condition, int timeoutMs)
{
    QEventLoop loop;
    QTimer look;
    QDeadlineTimer deadline(timeoutMs);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    look.start(2);
    if (!condition())
        loop.exec();
    return condition();
}

// A wait that runs out leaves its mark in the transcript, so the comparison fails.
template <class Condition>
void await(QStringList& seen, const QString& what, Condition condition, int timeoutMs)
{
    if (!waitUntil(condition, timeoutMs))
        seen << "no " + what;
}

// Polls the state, as the window does, until a read has gone through whole: a
// poll queues one only on an empty queue, so everything asked before has been
// answered. The poll stops within the handler that reports the read.
bool drain(WatchedLink& w)
{
    const int before = w.stateLoaded.count();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &w.link, &DeviceExchanger::LoadState);
    const QMetaObject::Connection stop =
        QObject::connect(&w.link, &DeviceExchanger::StateLoaded, &poll, &QTimer::stop);
    poll.start(20);
    w.link.LoadState();
    const bool drained = waitUntil([&] { return w.stateLoaded.count() > before; }, AnswerWaitMs);
    QObject::disconnect(stop);
    return drained;
}

template <class Simulator> Transcript run(Exchange exchange, int model, const QString& firmwarePath)
{
    Transcript transcript;
    Simulator sim(QStringList{"--model", QString::number(model), "--fw-size",
                              QString::number(FirmwareImage::Size)});
    if (!sim.started())
        return transcript;
    WatchedLink w(EDeviceType(model), Simulator::makePort());
    w.link.setTimeouts(testTimeouts());
    QStringList& seen = transcript.signalsSeen;
    record(w, seen);
    QSignalSpy finished(&w.link, &DeviceExchanger::FirmwareUpdateFinished);
    QSignalSpy saved(&w.link, &DeviceExchanger::SettingsSaveFinished);

    if (!w.link.SearchDevice(sim.portName()) ||
        !waitUntil([&] { return w.connected.count() == 1; }, AnswerWaitMs) || !drain(w))
        return transcript;
    switch (exchange) {
    case Exchange::Identify:
        break;
    case Exchange::ReadSettings:
        w.link.LoadSettings();
        await(
            seen, "settings", [&] { return w.settingsLoaded.count() == 1; }, AnswerWaitMs);
        break;
    case Exchange::WriteSettings:
        w.link.LoadSettings();
        await(
            seen, "settings", [&] { return w.settingsLoaded.count() == 1; }, AnswerWaitMs);
        *GetParamStorage(w.values, GetParamIndex(WrittenSetting)) = 9;
        w.link.SaveSettings();
        await(
            seen, "save", [&] { return saved.count() == 1; }, AnswerWaitMs);
        transcript.deviceSide << "holds " + sim.storedValue(WrittenSetting).toHex();
        break;
    case Exchange::Command:
        w.link.SendCommand(DeviceCommand::JoinNetwork);
        break;
    case Exchange::Firmware:
        w.link.SetFirmwareFilename(firmwarePath);
        w.link.SendCommand(DeviceCommand::GoToBootloader);
        await(
            seen, "update end", [&] { return finished.count() == 1; }, UpdateWaitMs);
        await(
            seen, "file on the device",
            [&] { return sim.takeLines().contains(FirmwareImage::digestLine()); }, AnswerWaitMs);
        break;
    }
    if (exchange != Exchange::Firmware && !drain(w))
        seen << "no state read at the end";
    for (const DevsimTrace::Trace& trace : sim.received())
        transcript.deviceSide << trace.line;
    if (exchange == Exchange::Firmware)
        transcript.deviceSide << FirmwareImage::digestLine();
    return transcript;
}

} // namespace

void TransportTest::sameExchangeOnEitherLine_data()
{
    QTest::addColumn<int>("exchange");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("expected"); // a line the link must report
    QTest::newRow("identify PK-20") << int(Exchange::Identify) << int(PK20) << "connected 1";
    QTest::newRow("identify GZE by name at 9600 baud")
        << int(Exchange::Identify) << int(GZE1) << "connected 16";
    QTest::newRow("read settings PK-28")
        << int(Exchange::ReadSettings) << int(PK28_232) << "info: Device settings received";
    QTest::newRow("write settings PK-20")
        << int(Exchange::WriteSettings) << int(PK20) << "info: Device settings applied";
    QTest::newRow("command PK-20") << int(Exchange::Command) << int(PK20) << "command 0 answered";
    QTest::newRow("firmware PK-20, whole file")
        << int(Exchange::Firmware) << int(PK20)
        << "firmware: Frimware uploading done, device disconnected";
    QTest::newRow("firmware GX-3, chunks on an echoing line")
        << int(Exchange::Firmware) << int(GX3)
        << "firmware: Frimware uploading done, device disconnected";
}

void TransportTest::sameExchangeOnEitherLine()
{
    QFETCH(int, exchange);
    QFETCH(int, model);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = FirmwareImage::write(dir);

    const Transcript serial = run<DevsimProcess>(Exchange(exchange), model, path);
    const Transcript inProcess = run<InProcessDevsim>(Exchange(exchange), model, path);
    QVERIFY2(serial.signalsSeen.contains(expected), qPrintable(serial.signalsSeen.join('|')));
    QVERIFY(!serial.deviceSide.isEmpty());
    QCOMPARE(inProcess.signalsSeen, serial.signalsSeen);
    QCOMPARE(inProcess.deviceSide, serial.deviceSide);
}

// What only the in-process line has to show of its own: like a serial port it
// refuses a second opener, and a device that goes away is reported at once.
void TransportTest::busyAndPulledInProcess()
{
    auto sim = std::make_unique<InProcessDevsim>(QStringList{"--model", "1"});
    QVERIFY(sim->started());
    auto holder = InProcessDevsim::makePort();
    QVERIFY(holder->open(sim->portName(), 115200));
    WatchedLink busy(PK20, InProcessDevsim::makePort());
    QVERIFY(!busy.link.SearchDevice(sim->portName()));
    QCOMPARE(busy.exchangeErrors.count(), 1);
    QCOMPARE(busy.exchangeErrors.first().first().toString(),
             QString("Device is found, but it's busy"));

    holder->close();
    QVERIFY(busy.link.SearchDevice(sim->portName()));
    QVERIFY(waitUntil([&] { return busy.connected.count() == 1; }, AnswerWaitMs));
    QSignalSpy unplugged(holder.get(), &DevicePort::unplugged);
    auto* port = busy.link.findChild<DevicePort*>();
    QVERIFY(port);
    QSignalSpy linkUnplugged(port, &DevicePort::unplugged);
    sim->kill();
    QCOMPARE(linkUnplugged.count(), 1);
    QCOMPARE(unplugged.count(), 0); // the closed port held nothing
    QCOMPARE(port->io()->write("x"), qint64(-1));
    port->close();
    QVERIFY(!port->reopen());
}
