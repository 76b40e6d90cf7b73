#include "tests/link/LinkDevsimTest.h"

#include "params/core/DeviceStateMap.h"
#include "params/core/DeviceValues.h"
#include "params/core/StoredParameter.h"
#include "tests/link/Session.h"
#include "tests/support/DevsimProcess.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QtTest>

using namespace PacketFormat;

namespace {

constexpr int AnswerWaitMs = 5000;

class ListedPorts : public PortEnumerator
{
public:
    explicit ListedPorts(QList<SerialPortDescription> list) : ports(std::move(list)) {}
    QList<SerialPortDescription> availablePorts() const override { return ports; }

private:
    QList<SerialPortDescription> ports;
};

SerialPortDescription usbPort(const QString& name, quint16 vendorId, quint16 productId)
{
    return {name, QStringLiteral("test port"), vendorId, productId};
}

int settingsCount(EDeviceType model)
{
    int count = 0;
    for (const DeviceParameterMapRow& row : DeviceParameterMap)
        count += row.deviceCode == model;
    return count;
}

int stateCount(EDeviceType model)
{
    int count = 0;
    for (const DeviceStateMapRow& row : DeviceStateMap)
        count += row.deviceCode == model;
    return count;
}

bool waitForSignal(const QSignalSpy& spy, int count = 1, int timeoutMs = AnswerWaitMs)
{
    return QTest::qWaitFor([&] { return spy.count() >= count; }, timeoutMs);
}

} // namespace

void LinkDevsimTest::initTestCase()
{
    DevsimProcess probe({"--model", "1"});
    if (!probe.started())
        QSKIP("quelt-devsim is not available");
}

void LinkDevsimTest::settingsAndStateRoundTrip_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("PK-28 232") << int(PK28_232);
    QTest::newRow("GZE, 9600 baud") << int(GZE1);
    QTest::newRow("GX-3, echoing line") << int(GX3);
    QTest::newRow("DLX-1") << int(DLX1);
}

void LinkDevsimTest::settingsAndStateRoundTrip()
{
    QFETCH(int, model);
    const auto type = EDeviceType(model);
    DevsimProcess sim({"--model", QString::number(model)});
    QVERIFY(sim.started());
    WatchedLink w(type);
    QVERIFY(w.link.SearchDevice(sim.slavePath()));
    QVERIFY(waitForSignal(w.connected));
    QCOMPARE(w.connected.first().first().value<EDeviceType>(), type);
    QVERIFY(sim.waitForReceived(1, ReadParameterRequest)); // identification drains

    w.link.LoadSettings();
    QVERIFY(waitForSignal(w.settingsLoaded));
    QCOMPARE(w.info.last().first().toString(), QString("Device settings received"));
    // Identification reads 1033, 1007 and the five keys, then every setting once.
    QCOMPARE(sim.received(ReadParameterRequest).size(), 7 + settingsCount(type));

    const int statePolls = 2;
    for (int poll = 1; poll <= statePolls; ++poll) {
        w.link.LoadState();
        QVERIFY(waitForSignal(w.stateLoaded, poll));
        if (type == GZE1) { // the read ends with command 15; let it be answered
            QVERIFY(sim.waitForReceived(poll, CommandRequest));
            QTest::qWait(200);
        }
    }
    QCOMPARE(sim.received(ReadParameterRequest).size(),
             7 + settingsCount(type) + statePolls * stateCount(type));

    w.link.SaveSettings();
    QVERIFY(QTest::qWaitFor([&] { return w.info.last().first() == "Device settings applied"; },
                            AnswerWaitMs));
    const auto blocks = sim.received(SettingsBlock);
    QCOMPARE(blocks.size(), 1);
    QCOMPARE(blocks.first().line, QStringLiteral("rx 10 %1").arg(settingsCount(type)));
    QCOMPARE(w.exchangeErrors.count(), 0);
}

void LinkDevsimTest::linesThatMisbehave_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("extraReads"); // reads sent again
    QTest::newRow("split answers") << QStringList{"--split"} << QString() << 0;
    QTest::newRow("noise lines") << QStringList{"--noise"} << "sensor poll 1 ok: DELETED" << 0;
    // Every 4th of 8 identification answers and 27 reads, plus the repeats themselves.
    QTest::newRow("corrupt answers")
        << QStringList{"--corrupt-every", "4"} << "Packet recv, crc bad!" << -1;
}

void LinkDevsimTest::linesThatMisbehave()
{
    QFETCH(QStringList, faults);
    QFETCH(QString, logged);
    QFETCH(int, extraReads);
    DevsimProcess sim(QStringList{"--model", "1"} + faults);
    QVERIFY(sim.started());
    WatchedLink w(PK20);
    QVERIFY(w.link.SearchDevice(sim.slavePath()));
    QVERIFY(waitForSignal(w.connected));
    w.link.LoadSettings();
    QVERIFY(waitForSignal(w.settingsLoaded));
    const int reads = sim.received(ReadParameterRequest).size();
    if (extraReads >= 0)
        QCOMPARE(reads, 7 + settingsCount(PK20) + extraReads);
    else // each damaged answer costs exactly one repeat
        QCOMPARE(reads + sim.received(WriteParameterRequest).size(),
                 8 + settingsCount(PK20) + w.log.count("Packet recv, crc bad!"));
    if (!logged.isEmpty())
        QVERIFY2(w.log.has(logged), qPrintable(w.log.lines.join('|')));
    QCOMPARE(w.exchangeErrors.count(), 0);
}

void LinkDevsimTest::malformedAnswer_data()
{
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<QString>("reason"); // how the log names it
    QTest::newRow("wrong size") << QStringList{"--wrong-size", "16"} << "wrong setting size 2";
    QTest::newRow("short") << QStringList{"--malformed-answer", "16=short"} << "answer too short";
    QTest::newRow("unknown id") << QStringList{"--malformed-answer", "16=unknown"}
                                << "answer for parameter 32767";
    QTest::newRow("another id") << QStringList{"--malformed-answer", "16=other"}
                                << "answer for parameter ";
}

// Each answer in a valid frame that is not the value asked for fails that read,
// by the id asked for, and stores nothing.
void LinkDevsimTest::malformedAnswer()
{
    QFETCH(QStringList, fault);
    QFETCH(QString, reason);
    DevsimProcess sim(QStringList{"--model", "1"} + fault);
    QVERIFY(sim.started());
    WatchedLink w(PK20);
    QSignalSpy dropped(&w.link, &DeviceExchanger::ValueDropped);
    QVERIFY(w.link.SearchDevice(sim.slavePath()));
    QVERIFY(waitForSignal(w.connected));
    *GetParamStorage(w.values, GetParamIndex(16)) = 0x77;
    w.link.LoadSettings();
    QVERIFY(waitForSignal(w.settingsLoaded)); // the read goes on past the bad value
    const QStringList failed =
        w.log.lines.filter(QRegularExpression("^Malformed answer \\(.*\\): the read of 16 failed$"));
    QCOMPARE(failed.size(), 1);
    QVERIFY2(failed.first().startsWith("Malformed answer (" + reason), qPrintable(failed.first()));
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.first().first().toInt(), 16);
    QCOMPARE(*GetParamStorage(w.values, GetParamIndex(16)), uint8_t{0x77});
}

void LinkDevsimTest::passwordSequence_data()
{
    QTest::addColumn<QList<int>>("passwords"); // -1: save settings
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("locked save") << QList<int>{-1} << QStringList{"E:Access denied"};
    QTest::newRow("right password")
        << QList<int>{0x1A2B, -1} << QStringList{"I:Access granted", "I:Device settings applied"};
    QTest::newRow("wrong then right")
        << QList<int>{0x1111, 0x1A2B} << QStringList{"E:Wrong password", "I:Access granted"};
    QTest::newRow("attempts exceeded")
        << QList<int>{1, 2, 3, 0x1A2B}
        << QStringList{"E:Wrong password", "E:Wrong password", "E:Wrong password",
                       "E:Exceed number of attempts"};
}

void LinkDevsimTest::passwordSequence()
{
    QFETCH(QList<int>, passwords);
    QFETCH(QStringList, messages);
    DevsimProcess sim({"--model", "1", "--password", "1A2B"});
    QVERIFY(sim.started());
    WatchedLink w(PK20);
    QStringList seen;
    QObject::connect(&w.link, &DeviceExchanger::InfoMessage,
                     [&](const QString& text) { seen.append("I:" + text); });
    QObject::connect(&w.link, &DeviceExchanger::ErrorMessage,
                     [&](const QString& text) { seen.append("E:" + text); });
    QVERIFY(w.link.SearchDevice(sim.slavePath()));
    QVERIFY(waitForSignal(w.connected));
    for (int password : passwords) {
        const int before = seen.size();
        if (password < 0)
            w.link.SaveSettings();
        else
            w.link.SendPassword(uint16_t(password));
        QVERIFY(QTest::qWaitFor([&] { return seen.size() > before; }, AnswerWaitMs));
    }
    QCOMPARE(seen, messages);
}

void LinkDevsimTest::debugTextFromDevice()
{
    DevsimProcess sim({"--model", "1"});
    QVERIFY(sim.started());
    WatchedLink w(PK20);
    QVERIFY(w.link.SearchDevice(sim.slavePath()));
    QVERIFY(waitForSignal(w.connected));
    sim.control("debug join accepted");
    QVERIFY(waitForSignal(w.printf));
    QCOMPARE(w.printf.first().first().toString(), QString("join accepted"));
}

void LinkDevsimTest::searchByUsbIds_data()
{
    QTest::addColumn<bool>("fromEnvironment");
    QTest::newRow("simulated ports variable") << true;
    QTest::newRow("injected enumerator") << false;
}

void LinkDevsimTest::searchByUsbIds()
{
    QFETCH(bool, fromEnvironment);
    DevsimProcess first({"--model", "1"});
    DevsimProcess other({"--model", "7"});
    DevsimProcess last({"--model", "26"});
    QVERIFY(first.started() && other.started() && last.started());
    WatchedLink w(PK20);
    if (fromEnvironment) {
        qputenv("QUELT_SIMULATED_PORTS",
                QStringLiteral("%1:483:5740;%2:1234:5740;%3:0483:5740")
                    .arg(first.slavePath(), other.slavePath(), last.slavePath())
                    .toLocal8Bit());
    } else {
        w.link.setPortEnumerator(std::make_unique<ListedPorts>(
            QList<SerialPortDescription>{usbPort(first.slavePath(), 0x0483, 0x5740),
                                         usbPort(other.slavePath(), 0x0483, 0x1),
                                         usbPort(last.slavePath(), 0x0483, 0x5740),
                                         {"ttyS0", "no usb", {}, {}}}));
    }
    const bool found = w.link.SearchDevice(QString());
    qunsetenv("QUELT_SIMULATED_PORTS");
    QVERIFY(found);
    QVERIFY(waitForSignal(w.connected));
    QCOMPARE(w.connected.first().first().value<EDeviceType>(), PK44); // the last match wins
    QVERIFY(first.received().isEmpty());
}

void LinkDevsimTest::searchByNameOnly_data()
{
    QTest::addColumn<int>("picked");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("found");
    QTest::newRow("PK-20 without match") << int(PK20) << false << false;
    QTest::newRow("GZE without name") << int(GZE1) << false << false;
    QTest::newRow("GX-3 without name") << int(GX3) << false << false;
    QTest::newRow("GZE second code without name") << int(GZE1_V2) << false << false;
    QTest::newRow("PK-20 by name, other ids") << int(PK20) << true << true;
}

void LinkDevsimTest::searchByNameOnly()
{
    QFETCH(int, picked);
    QFETCH(bool, named);
    QFETCH(bool, found);
    DevsimProcess sim({"--model", "1"});
    QVERIFY(sim.started());
    WatchedLink w{EDeviceType(picked)};
    // Listed with the device's USB ids only for the echo-line models: they are never searched.
    const bool echoLine = picked != PK20;
    w.link.setPortEnumerator(std::make_unique<ListedPorts>(QList<SerialPortDescription>{
        usbPort(sim.slavePath(), 0x0483, echoLine ? 0x5740 : 0x5741)}));
    QCOMPARE(w.link.SearchDevice(named ? sim.slavePath() : QString()), found);
    QCOMPARE(w.exchangeErrors.count(), 0);
    if (found)
        QVERIFY(waitForSignal(w.connected));
    else
        QVERIFY(w.log.lines == QStringList{"Try to found device"});
}

void LinkDevsimTest::busyPort()
{
    DevsimProcess sim({"--model", "1"});
    QVERIFY(sim.started());
    QSerialPort holder(sim.slavePath());
    QVERIFY(holder.open(QIODevice::ReadWrite));
    WatchedLink w(PK20);
    w.link.setPortEnumerator(std::make_unique<ListedPorts>(
        QList<SerialPortDescription>{usbPort(sim.slavePath(), 0x0483, 0x5740)}));
    QVERIFY(!w.link.SearchDevice(QString()));
    QCOMPARE(w.exchangeErrors.count(), 1);
    QCOMPARE(w.exchangeErrors.first().first().toString(),
             QString("Device is found, but it's busy"));
}

void LinkDevsimTest::silentDeviceIsGivenUp()
{
    DevsimProcess sim({"--model", "1", "--silent"});
    QVERIFY(sim.started());
    WatchedLink w(PK20);
    QVERIFY(w.link.SearchDevice(sim.slavePath()));
    QVERIFY(waitForSignal(w.disconnected, 1, 16000));
    const auto sent = sim.received();
    QCOMPARE(sent.size(), 3); // the first request, written three times
    for (const auto& trace : sent)
        QCOMPARE(trace.line, QString("rx 6 1033"));
    // Repeats come from the answer timer, not at once (loose lower bound only).
    QVERIFY(sent[1].atMs - sent[0].atMs > 2000);
    QVERIFY(sent[2].atMs - sent[1].atMs > 2000);
    QCOMPARE(w.log.count("Timeout! Repeat request"), 2);
    QCOMPARE(w.log.count("Device answer timeout"), 1);
    QCOMPARE(w.exchangeErrors.count(), 1);
    QCOMPARE(w.exchangeErrors.first().first().toString(),
             QString("Connection with device is lost"));
    QCOMPARE(w.connected.count(), 0);
    // Given up: the port is closed and nothing is queued any more.
    w.link.SendCommand(DeviceCommand::LinkCheck);
    QTest::qWait(300);
    QCOMPARE(sim.received().size(), 3);
}

// Two devices in one process, each link with values of its own: reads that
// overlap in time land in their own link's values only.
void LinkDevsimTest::twoLinksKeepTheirOwnValues()
{
    DevsimProcess pulseCounter({"--model", "1"});
    DevsimProcess serialGateway({"--model", "3"});
    QVERIFY(pulseCounter.started() && serialGateway.started());
    pulseCounter.control("set 16 09");
    serialGateway.control("set 16 05");
    WatchedLink first(PK20);
    WatchedLink second(PK20); // corrected by the device's own report
    QVERIFY(first.link.SearchDevice(pulseCounter.slavePath()));
    QVERIFY(second.link.SearchDevice(serialGateway.slavePath()));
    QVERIFY(waitForSignal(first.connected) && waitForSignal(second.connected));

    first.link.LoadSettings();
    second.link.LoadSettings();
    QVERIFY(waitForSignal(first.settingsLoaded) && waitForSignal(second.settingsLoaded));
    first.link.LoadState();
    second.link.LoadState();
    QVERIFY(waitForSignal(first.stateLoaded) && waitForSignal(second.stateLoaded));

    QCOMPARE(first.values.currentDeviceType, PK20);
    QCOMPARE(second.values.currentDeviceType, PK28_232);
    QCOMPARE(StoredParameter::bytes(first.values, StateId::DeviceType).toHex(), QByteArray("01"));
    QCOMPARE(StoredParameter::bytes(second.values, StateId::DeviceType).toHex(), QByteArray("03"));
    QCOMPARE(StoredParameter::bytes(first.values, 16).toHex(), QByteArray("09"));
    QCOMPARE(StoredParameter::bytes(second.values, 16).toHex(), QByteArray("05"));
    // A setting only the gateway carries stays at its start in the counter's values.
    QCOMPARE(StoredParameter::bytes(first.values, 21), QByteArray(2, '\0'));
    QVERIFY(StoredParameter::bytes(second.values, 21) != QByteArray(2, '\0'));
    QCOMPARE(first.exchangeErrors.count() + second.exchangeErrors.count(), 0);
}
