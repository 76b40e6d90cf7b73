#include "tests/link/ReceiveTest.h"

#include "params/core/DeviceValues.h"
#include "tests/link/Session.h"

#include <QtTest>
#include <cstring>

using namespace PacketFormat;

namespace {

// A connected PK-20 with a state read started; returns the first request (1001).
WireRequest startStateRead(Session& s)
{
    if (!s.identify(PK20)) {
        // The link's own words say whether the port could not even be opened.
        QStringList said;
        for (const QList<QVariant>& error : qAsConst(s.exchangeErrors))
            said.append(error.first().toString());
        qFatal("identification failed (%s)", qPrintable(said.join("; ")));
    }
    s.link.LoadState();
    const auto first = s.peer.nextRequest();
    if (!first)
        qFatal("no state read");
    return *first;
}

QByteArray zeroValue(uint16_t id)
{
    return valueAnswer(id, QByteArray(GetParamSize(GetParamIndex(id)), '\0'));
}

QByteArray debugText(const QByteArray& text)
{
    return frame(DebugText, text);
}

} // namespace

void ReceiveTest::identificationSequence()
{
    Session s(PK20);
    QVERIFY(s.link.SearchDevice(s.peer.slavePath()));
    QCOMPARE(s.peer.slaveBaudRate(), 115200);
    const QList<QPair<int, int>> expected = {
        {ReadParameterRequest, 1033}, {WriteParameterRequest, 1008}, {ReadParameterRequest, 1007},
        {ReadParameterRequest, 57},   {ReadParameterRequest, 58},    {ReadParameterRequest, 59},
        {ReadParameterRequest, 60},   {ReadParameterRequest, 61}};
    for (const auto& [type, value] : expected) {
        const auto request = s.peer.nextRequest();
        QVERIFY(request);
        QCOMPARE(int(request->type), type);
        QCOMPARE(int(request->value), value);
        // One request in flight: nothing more until this one is answered.
        QVERIFY(s.peer.requestsWithin(150).isEmpty());
        if (value == 1008) {
            QByteArray clock;
            appendLe32(clock, uint32_t(Session::fixedClock().toSecsSinceEpoch()));
            QCOMPARE(request->frame.mid(HeaderSize + 7, 4), clock);
        }
        s.peer.answer(*request, PK44);
    }
    QTRY_COMPARE(s.connected.count(), 1);
    QCOMPARE(s.connected.first().first().value<EDeviceType>(), PK44);
    QCOMPARE(s.values.currentDeviceType, PK44);
    QVERIFY(s.log.has("Device connected"));
}

void ReceiveTest::twoPacketsInOneRead()
{
    Session s;
    startStateRead(s);
    s.peer.send(zeroValue(1001) + zeroValue(1002));
    const QList<WireRequest> sent = s.peer.requestsWithin(300);
    QCOMPARE(sent.size(), 2); // both answers handled, each sending the next head
    QCOMPARE(int(sent[0].value), 1002);
    QCOMPARE(int(sent[1].value), 1003);
}

void ReceiveTest::packetOverTwoReads_data()
{
    QTest::addColumn<int>("cut");
    for (int cut : {1, 3, 4, 10, 16})
        QTest::newRow(qPrintable(QString::number(cut))) << cut;
}

void ReceiveTest::packetOverTwoReads()
{
    QFETCH(int, cut);
    Session s;
    startStateRead(s);
    const QByteArray answer = zeroValue(1001);
    s.peer.send(answer.left(cut));
    QVERIFY(s.peer.requestsWithin(150).isEmpty());
    s.peer.send(answer.mid(cut));
    const auto next = s.peer.nextRequest();
    QVERIFY(next);
    QCOMPARE(int(next->value), 1002);
}

void ReceiveTest::echoIsDropped()
{
    Session s;
    const WireRequest head = startStateRead(s);
    s.log.clear();
    s.peer.send(head.frame); // a line that echoes
    QVERIFY(s.peer.requestsWithin(200).isEmpty());
    QVERIFY(s.log.lines.isEmpty());
    s.peer.send(zeroValue(1001));
    QCOMPARE(int(s.peer.nextRequest()->value), 1002);
}

void ReceiveTest::textLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("answerFollows"); // in the same write
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<bool>("answerTaken");
    QTest::newRow("line") << QByteArray("boot ok\n") << false << QStringList{"boot ok: DELETED"}
                          << false;
    QTest::newRow("unfinished line") << QByteArray("boot ok") << false << QStringList{} << false;
    QTest::newRow("two lines") << QByteArray("a\nb\n") << false
                               << QStringList{"a: DELETED", "b: DELETED"} << false;
    QTest::newRow("line then packet")
        << QByteArray("boot ok\n") << true << QStringList{"boot ok: DELETED"} << true;
    QTest::newRow("unfinished line then packet")
        << QByteArray("boot ok") << true << QStringList{} << false;
}

void ReceiveTest::textLines()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, answerFollows);
    QFETCH(QStringList, logged);
    QFETCH(bool, answerTaken);
    Session s;
    startStateRead(s);
    s.log.clear();
    s.peer.send(answerFollows ? text + zeroValue(1001) : text);
    const QList<WireRequest> sent = s.peer.requestsWithin(300);
    QCOMPARE(sent.size(), answerTaken ? 1 : 0);
    QStringList deleted = s.log.lines.filter(": DELETED");
    QCOMPARE(deleted, logged);
    QCOMPARE(s.printf.count(), 0); // device text on this path is never shown
}

void ReceiveTest::garbageWithoutLineEndIsBounded()
{
    Session s;
    startStateRead(s);
    s.peer.send(QByteArray(5000, 'x'));
    QTRY_VERIFY(!s.log.lines.filter("Receive buffer overflow").isEmpty());
    s.peer.send(zeroValue(1001));
    const auto next = s.peer.nextRequest();
    QVERIFY(next);
    QCOMPARE(int(next->value), 1002);
}

void ReceiveTest::impossibleLengthResynchronises_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("65530") << QByteArray::fromHex("aafaff07");
    QTest::newRow("65535") << QByteArray::fromHex("aaffff07");
    QTest::newRow("bare header") << QByteArray::fromHex("aafcff");
}

void ReceiveTest::impossibleLengthResynchronises()
{
    QFETCH(QByteArray, header);
    Session s;
    startStateRead(s);
    s.peer.send(header + zeroValue(1001));
    const auto next = s.peer.nextRequest();
    QVERIFY(next);
    QCOMPARE(int(next->value), 1002);
    QVERIFY(s.log.has("Packet length error, resync"));
}

void ReceiveTest::checksumFailure_data()
{
    QTest::addColumn<QByteArray>("packet"); // its last byte is spoilt before sending
    QTest::addColumn<bool>("repeated");
    QTest::addColumn<QString>("dump"); // the bytes logged as text after the failure
    QTest::newRow("answer: once again")
        << zeroValue(1001) << true << QString::fromLatin1("\xaa\x0f");
    // Debug text closes nothing, so nothing is asked again; no zero byte ends the dump early.
    const QByteArray text(0x101, 'x');
    QTest::newRow("debug text: not again")
        << debugText(text) << false << QString::fromLatin1("\xaa\x01\x01\x08" + text);
}

void ReceiveTest::checksumFailure()
{
    QFETCH(QByteArray, packet);
    QFETCH(bool, repeated);
    QFETCH(QString, dump);
    Session s;
    const WireRequest head = startStateRead(s);
    packet[packet.size() - 1] = char(packet.back() ^ 0x5A);
    s.peer.send(packet);
    const QList<WireRequest> sent = s.peer.requestsWithin(400);
    QCOMPARE(sent.size(), repeated ? 1 : 0);
    if (repeated) {
        QCOMPARE(int(sent[0].value), 1001);
        QCOMPARE(sent[0].counter, head.counter + 1);
    }
    const int failure = s.log.lines.indexOf("Packet recv, crc bad!");
    QVERIFY(failure >= 0);
    QVERIFY(s.log.lines.value(failure + 1).startsWith(dump));
    QCOMPARE(s.printf.count(), 0);
}

void ReceiveTest::answerDuringStateRead_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("nextValue");
    QTest::addColumn<QByteArray>("stored1001");
    const QByteArray eui = QByteArray::fromHex("0102030405060708");
    const QByteArray zero(8, 0);
    const auto failed = [](const char* reason) {
        return QStringLiteral("Malformed answer (%1): the read of 1001 failed")
            .arg(QLatin1String(reason));
    };
    QTest::newRow("match") << valueAnswer(1001, eui) << QString() << 1002 << eui;
    // Whatever cannot be stored as the value asked for fails that read, by its id.
    QTest::newRow("wrong size") << valueAnswer(1001, eui.left(4)) << failed("wrong setting size 4")
                                << 1002 << zero;
    QTest::newRow("size beyond packet") << valueAnswerWithSize(1001, 8, eui.left(2))
                                        << failed("wrong setting size 8") << 1002 << zero;
    QTest::newRow("too short for a header") << frame(ParameterValue, QByteArray(5, '\0'))
                                            << failed("answer too short") << 1002 << zero;
    QTest::newRow("too short for an id") << frame(ParameterValue, QByteArray(3, '\0'))
                                         << failed("answer too short") << 1002 << zero;
    QTest::newRow("unknown id") << valueAnswer(1063, eui) << failed("answer for parameter 1063")
                                << 1002 << zero;
    QTest::newRow("other id") << valueAnswer(1002, eui) << failed("answer for parameter 1002")
                              << 1002 << zero;
    // Answers of another kind leave the read at the head, and it is asked again.
    QTest::newRow("command answer")
        << emptyAnswer(CommandAnswer) << "Error command sync" << 1001 << zero;
    QTest::newRow("write answer") << emptyAnswer(WriteParameterAnswer)
                                  << "Error command sync set param" << 1001 << zero;
    QTest::newRow("settings answer")
        << statusAnswer(SettingsBlockAnswer, 0) << "Error settings sync" << 1001 << zero;
    QTest::newRow("password answer")
        << statusAnswer(PasswordAnswer, 52) << "Error command sync" << 1001 << zero;
    QTest::newRow("unknown type") << frame(PacketType(15), QByteArray(2, 'x'))
                                  << "Unknown packet received 15" << 1002 << zero;
    QTest::newRow("progress") << frame(FirmwareUpdateState, QByteArray(9, '\0')) << QString()
                              << 1001 << zero;
}

void ReceiveTest::answerDuringStateRead()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, logged);
    QFETCH(int, nextValue);
    QFETCH(QByteArray, stored1001);
    Session s;
    QSignalSpy dropped(&s.link, &DeviceExchanger::ValueDropped);
    startStateRead(s);
    s.values.ParameterStorage.fill(0);
    s.peer.send(answer);
    const auto next = s.peer.nextRequest();
    QVERIFY(next);
    QCOMPARE(int(next->value), nextValue);
    if (!logged.isEmpty())
        QVERIFY2(s.log.has(logged), qPrintable(s.log.lines.join('|')));
    QCOMPARE(QByteArray(
                 reinterpret_cast<const char*>(GetParamStorage(s.values, GetParamIndex(1001))), 8),
             stored1001);
    // A value nobody asked for is not taken: it would overwrite what was stored since.
    QCOMPARE(*GetParamStorage(s.values, GetParamIndex(1002)), uint8_t{0});
    QCOMPARE(s.info.count() + s.errors.count(), 0);
    const bool failedRead = logged.startsWith(QLatin1String("Malformed"));
    QCOMPARE(dropped.count(), failedRead ? 1 : 0);
    if (failedRead)
        QCOMPARE(dropped.first().first().toInt(), 1001);
}

void ReceiveTest::lateCopyOfRepeatedRead()
{
    Session s;
    QSignalSpy dropped(&s.link, &DeviceExchanger::ValueDropped);
    s.link.setTimeouts(LinkTimeouts().scaled(0.25));
    startStateRead(s);
    const QByteArray eui = QByteArray::fromHex("0102030405060708");
    const auto stored1001 = [&s] {
        return QByteArray(
            reinterpret_cast<const char*>(GetParamStorage(s.values, GetParamIndex(1001))), 8);
    };
    // Unanswered, the read goes out again: two answers may come for it.
    const auto repeated = s.peer.nextRequest(2000);
    QVERIFY(repeated);
    QCOMPARE(int(repeated->value), 1001);
    s.peer.send(valueAnswer(1001, eui));
    QCOMPARE(int(s.peer.nextRequest()->value), 1002);
    // The second copy is no answer to 1002, and what it holds is from before.
    s.peer.send(valueAnswer(1001, QByteArray(8, 'x')));
    QCOMPARE(int(s.peer.nextRequest()->value), 1002);
    QCOMPARE(stored1001(), eui);
    QCOMPARE(dropped.count(), 0);
    // No third copy was asked for: one is an answer naming another parameter.
    s.peer.send(valueAnswer(1001, QByteArray(8, 'y')));
    QCOMPARE(int(s.peer.nextRequest()->value), 1003);
    QCOMPARE(stored1001(), eui);
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.first().first().toInt(), 1002);
}

void ReceiveTest::debugTextLeavesHead()
{
    Session s;
    startStateRead(s);
    s.peer.send(debugText(QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2 go")));
    QTRY_COMPARE(s.printf.count(), 1);
    QCOMPARE(s.printf.first().first().toString(), QString::fromUtf8("Привет go"));
    QVERIFY(s.peer.requestsWithin(200).isEmpty()); // neither closed nor re-sent
    QVERIFY(s.log.has("Debug message received"));
    s.peer.send(zeroValue(1001));
    QCOMPARE(int(s.peer.nextRequest()->value), 1002);
}

void ReceiveTest::debugTextResetsRetries()
{
    Session s;
    startStateRead(s);
    QVERIFY(s.peer.nextRequest(6000)); // the first silent period repeats the read
    s.peer.send(debugText("still here"));
    QTRY_COMPARE(s.printf.count(), 1);
    // The count starts again: two more silent periods repeat the read, the third gives up.
    int repeats = 0;
    QElapsedTimer clock;
    clock.start();
    while (s.disconnected.isEmpty() && clock.elapsed() < 20000)
        repeats += s.peer.nextRequest(100) ? 1 : 0;
    QCOMPARE(s.disconnected.count(), 1);
    QCOMPARE(repeats, 2);
    QCOMPARE(s.log.count("Timeout! Repeat request"), 3);
}

void ReceiveTest::markersCloseReads()
{
    Session s;
    QVERIFY(s.identify(PK20));
    s.link.LoadState();
    QCOMPARE(s.serveUntilQuiet(PK20), 28); // the 201 marker never goes out
    QCOMPARE(s.stateLoaded.count(), 1);
    QVERIFY(s.log.has("State updated"));
    s.link.LoadSettings();
    QCOMPARE(s.serveUntilQuiet(PK20), 26);
    QCOMPARE(s.settingsLoaded.count(), 1);
    QCOMPARE(s.info.count(), 1);
    QCOMPARE(s.info.first().first().toString(), QString("Device settings received"));
}

void ReceiveTest::settingsMarkerOfModelWithoutSettings()
{
    Session s;
    QVERIFY(s.identify(TK80));
    s.link.LoadSettings();
    const auto marker = s.peer.nextRequest();
    QVERIFY(marker);
    QCOMPARE(int(marker->value), int(SettingsEndMarker));
    s.peer.answer(*marker, TK80);
    QVERIFY(s.peer.requestsWithin(200).isEmpty());
    QCOMPARE(s.settingsLoaded.count(), 0);
}

void ReceiveTest::readsWaitForIdentification()
{
    Session s;
    QVERIFY(s.link.SearchDevice(s.peer.slavePath()));
    const auto first = s.peer.nextRequest();
    QVERIFY(first);
    s.link.LoadState(); // the device has not said what it is yet
    s.link.LoadSettings();
    QVERIFY(!s.log.has("Load state"));
    s.peer.answer(*first, PK20);
    QCOMPARE(s.serveUntilQuiet(PK20), 7); // the rest of the identification, nothing more
    QCOMPARE(s.connected.count(), 1);
    QCOMPARE(s.stateLoaded.count() + s.settingsLoaded.count(), 0);
}

void ReceiveTest::statePollDoesNotPileUp()
{
    Session s;
    QVERIFY(s.identify(PK20));
    s.link.LoadSettings();
    s.link.LoadState(); // queue busy: adds nothing
    QCOMPARE(s.serveUntilQuiet(PK20), 26);
    QCOMPARE(s.stateLoaded.count(), 0);
    s.link.LoadState();
    QCOMPARE(s.serveUntilQuiet(PK20), 28);
    QCOMPARE(s.stateLoaded.count(), 1);
}

void ReceiveTest::statusAnswers_data()
{
    QTest::addColumn<int>("answerType"); // PasswordAnswer or SettingsBlockAnswer
    QTest::addColumn<int>("status");     // -1: no status byte
    QTest::addColumn<QString>("infoText");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("logged");
    const int password = PasswordAnswer;
    const int block = SettingsBlockAnswer;
    QTest::newRow("password granted")
        << password << 52 << "Access granted" << QString() << "Access granted!";
    QTest::newRow("password wrong") << password << 53 << QString() << "Wrong password"
                                    << "Invalid key";
    QTest::newRow("password attempts") << password << 54 << QString() << "Exceed number of attempts"
                                       << "Exceed number of attempts";
    QTest::newRow("password unsupported")
        << password << 18 << QString() << QString() << "Function not supported";
    QTest::newRow("password other") << password << 7 << QString() << QString() << QString();
    QTest::newRow("password no status byte")
        << password << -1 << QString() << QString() << QString();
    QTest::newRow("settings applied")
        << block << 0 << "Device settings applied" << QString() << QString();
    QTest::newRow("settings denied") << block << 4 << QString() << "Access denied" << QString();
    QTest::newRow("settings failed")
        << block << 1 << QString() << "Error save settings" << QString();
    QTest::newRow("settings no status byte")
        << block << -1 << QString() << "Error save settings" << QString();
}

void ReceiveTest::statusAnswers()
{
    QFETCH(int, answerType);
    QFETCH(int, status);
    QFETCH(QString, infoText);
    QFETCH(QString, errorText);
    QFETCH(QString, logged);
    Session s;
    QVERIFY(s.identify(PK20));
    if (answerType == PasswordAnswer)
        s.link.SendPassword(0x1234);
    else
        s.link.SaveSettings();
    const auto request = s.peer.nextRequest();
    QVERIFY(request);
    QCOMPARE(int(request->type), answerType - 1); // each answer type follows its request type
    if (answerType == PasswordAnswer)
        QCOMPARE(int(request->value), 0x1234);
    const auto type = PacketType(answerType);
    s.peer.send(status < 0 ? frame(type, QByteArray(4, '\0'))
                           : statusAnswer(type, uint8_t(status)));
    QVERIFY(s.peer.requestsWithin(200).isEmpty()); // closed either way
    QCOMPARE(s.info.count(), infoText.isEmpty() ? 0 : 1);
    QCOMPARE(s.errors.count(), errorText.isEmpty() ? 0 : 1);
    if (!infoText.isEmpty())
        QCOMPARE(s.info.first().first().toString(), infoText);
    if (!errorText.isEmpty())
        QCOMPARE(s.errors.first().first().toString(), errorText);
    if (!logged.isEmpty())
        QVERIFY(s.log.has(logged));
}

void ReceiveTest::passwordLikeMarkerIsSent()
{
    Session s;
    const WireRequest head = startStateRead(s);
    s.link.SendPassword(SettingsEndMarker); // queued behind the state read
    s.link.SendPassword(StateEndMarker);
    s.peer.answer(head, PK20);
    int passwords = 0;
    while (const auto request = s.peer.nextRequest(300)) {
        passwords += request->type == PasswordRequest;
        s.peer.answer(*request, PK20);
    }
    QCOMPARE(passwords, 2);
    QCOMPARE(s.settingsLoaded.count(), 0);
    QCOMPARE(s.stateLoaded.count(), 1);
}

void ReceiveTest::saveSettingsGuards_data()
{
    QTest::addColumn<bool>("connect");
    QTest::addColumn<int>("plan");
    QTest::addColumn<QList<int>>("customWords"); // words at 0, 4, 8, 64
    QTest::addColumn<QString>("errorText");
    const QList<int> full{1, 2, 3, 4};
    QTest::newRow("not connected")
        << false << 2 << full << "Can't save settings, device isn't connected";
    QTest::newRow("custom plan empty")
        << true << 3 << QList<int>{0, 0, 0, 0} << "Can't save settings, region settings is empty";
    QTest::newRow("custom plan lacks last word")
        << true << 3 << QList<int>{1, 2, 3, 0} << "Can't save settings, region settings is empty";
    QTest::newRow("custom plan complete") << true << 3 << full << QString();
    QTest::newRow("standard plan") << true << 2 << QList<int>{0, 0, 0, 0} << QString();
}

void ReceiveTest::saveSettingsGuards()
{
    QFETCH(bool, connect);
    QFETCH(int, plan);
    QFETCH(QList<int>, customWords);
    QFETCH(QString, errorText);
    Session s;
    if (connect)
        QVERIFY(s.identify(PK20));
    *GetParamStorage(s.values, GetParamIndex(1)) = uint8_t(plan);
    uint8_t* custom = GetParamStorage(s.values, GetParamIndex(2));
    std::memset(custom, 0, 69);
    const int offsets[] = {0, 4, 8, 64};
    for (int i = 0; i < 4; ++i)
        custom[offsets[i]] = uint8_t(customWords[i]);
    s.link.SaveSettings();
    const auto sent = s.peer.nextRequest(300);
    QCOMPARE(bool(sent), errorText.isEmpty() && connect);
    QCOMPARE(s.errors.count(), errorText.isEmpty() ? 0 : 1);
    if (!errorText.isEmpty())
        QCOMPARE(s.errors.first().first().toString(), errorText);
}

void ReceiveTest::gzeCommandsWaitForPoll()
{
    Session s(GZE1);
    QVERIFY(s.identify(GZE1));
    QCOMPARE(s.peer.slaveBaudRate(), 9600);
    s.link.SendCommand(DeviceCommand::JoinNetwork);
    QVERIFY(s.peer.requestsWithin(200).isEmpty()); // waits for the poll
    s.link.LoadState();                            // queue busy: only kicks it
    QList<int> commands;
    while (const auto request = s.peer.nextRequest(300)) {
        QCOMPARE(int(request->type), int(CommandRequest));
        commands.append(request->value);
        s.peer.answer(*request, GZE1);
    }
    QCOMPARE(commands, (QList<int>{14, 0}));
    s.link.LoadState();
    QList<WireRequest> state;
    while (const auto request = s.peer.nextRequest(300)) {
        state.append(*request);
        s.peer.answer(*request, GZE1);
    }
    QCOMPARE(state.size(), 24); // 23 reads, then command 15 after the marker
    QCOMPARE(int(state.last().type), int(CommandRequest));
    QCOMPARE(int(state.last().value), 15);
    s.link.SendCommand(DeviceCommand::GoToBootloader);
    s.link.LoadState();
    const auto only = s.peer.nextRequest();
    QVERIFY(only);
    QCOMPARE(int(only->value), 2); // no 14 in front of it
}

void ReceiveTest::bootloaderCommandDropsQueue()
{
    Session s;
    QVERIFY(s.identify(PK20));
    s.link.LoadSettings(); // 26 reads, the first in flight
    const auto first = s.peer.nextRequest();
    QVERIFY(first);
    s.link.SendCommand(DeviceCommand::GoToBootloader);
    s.peer.answer(*first, PK20); // the answer finds command 2 at the head
    const auto next = s.peer.nextRequest();
    QVERIFY(next);
    QCOMPARE(int(next->type), int(CommandRequest));
    QCOMPARE(int(next->value), 2);
    s.peer.answer(*next, PK20);
    QVERIFY(s.peer.requestsWithin(200).isEmpty());
}

void ReceiveTest::disconnectOnClosedPort()
{
    Session s;
    s.link.SendCommand(DeviceCommand::LinkCheck); // port closed: queued, not sent
    s.link.Disconnect();
    QCOMPARE(s.disconnected.count(), 1);
    QVERIFY(s.link.SearchDevice(s.peer.slavePath()));
    const auto first = s.peer.nextRequest();
    QVERIFY(first);
    QCOMPARE(int(first->value), 1033); // the command did not survive
}

void ReceiveTest::searchDiscardsPartialPacket()
{
    Session s;
    startStateRead(s);
    s.peer.send(zeroValue(1001).left(5)); // half an answer waits in the buffer
    QVERIFY(s.peer.requestsWithin(100).isEmpty());
    QVERIFY(s.link.SearchDevice(s.peer.slavePath()));
    const auto first = s.peer.nextRequest();
    QVERIFY(first);
    QCOMPARE(int(first->value), 1033); // the state read is gone
    s.peer.answer(*first, PK20);
    const auto second = s.peer.nextRequest();
    QVERIFY(second); // the answer was not glued to the stale half
    QCOMPARE(int(second->value), 1008);
}

void ReceiveTest::updateModeIdentification()
{
    Session s;
    s.link.SetFirmwareFilename("/tmp/firmware.qbf");
    std::memset(GetParamStorage(s.values, GetParamIndex(1008)), 0, 4);
    QVERIFY(s.link.SearchDevice(s.peer.slavePath()));
    QVERIFY(s.peer.requestsWithin(1000).isEmpty()); // the bootloader gets time
    const auto first = s.peer.nextRequest(3000);
    QVERIFY(first);
    QCOMPARE(int(first->value), 1007); // no plan read, no clock write
    QCOMPARE(
        readLe32(reinterpret_cast<const char*>(GetParamStorage(s.values, GetParamIndex(1008)))),
        uint32_t(Session::fixedClock().toSecsSinceEpoch())); // the clock is still taken
}

void ReceiveTest::reconnect_data()
{
    QTest::addColumn<bool>("portPresent");
    QTest::addColumn<bool>("firmwareFile");
    QTest::newRow("identification follows") << true << false;
    QTest::newRow("upload follows") << true << true;
    QTest::newRow("port gone") << false << false;
}

void ReceiveTest::reconnect()
{
    QFETCH(bool, portPresent);
    QFETCH(bool, firmwareFile);
    WatchedLink w(PK20);
    auto peer = std::make_unique<PtyPeer>();
    QSignalSpy messages(&w.link, &DeviceExchanger::FWUpdMessage);
    QSignalSpy percent(&w.link, &DeviceExchanger::FWUpdPercent);
    // By its plugged name: the pulled line's own number may be another test's by now.
    QVERIFY(w.link.SearchDevice(peer->pluggedPath()));
    w.link.Disconnect();
    if (firmwareFile)
        w.link.SetFirmwareFilename("/tmp/firmware.qbf");
    if (!portPresent)
        peer.reset(); // the line disappears
    QVERIFY(QMetaObject::invokeMethod(&w.link, "ReconnectDevice"));
    if (!portPresent) {
        QCOMPARE(w.exchangeErrors.count(), 1);
        QCOMPARE(w.exchangeErrors.first().first().toString(), QString("Connection error"));
        QVERIFY(w.log.has("Error device reconnection"));
        return;
    }
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().first().toString(), QString("Device reconnected"));
    QVERIFY(w.log.has("Device successfully reconnected"));
    QCOMPARE(percent.count(), firmwareFile ? 1 : 0);
    if (firmwareFile) {
        QCOMPARE(percent.first().first().toInt(), -1);
        return;
    }
    const auto first = peer->nextRequest(3000); // identification after 2000 ms
    QVERIFY(first);
    QCOMPARE(int(first->value), 1033);
}

void ReceiveTest::firmwareProgressWatchdog()
{
    Session s;
    QVERIFY(s.identify(PK20));
    QSignalSpy percent(&s.link, &DeviceExchanger::FWUpdPercent);
    QVERIFY(QMetaObject::invokeMethod(&s.link, "FmwUpdateTimeout"));
    QCOMPARE(s.exchangeErrors.count(), 1);
    QCOMPARE(s.exchangeErrors.first().first().toString(),
             QString("Connection with device is lost"));
    QCOMPARE(percent.count(), 1);
    QCOMPARE(percent.first().first().toInt(), -1);
    QCOMPARE(s.disconnected.count(), 1);
}
