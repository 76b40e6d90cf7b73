#include "link/core/PacketFormat.h"
#include "params/core/DeviceValues.h"
#include "params/core/StoredParameter.h"
#include "tests/support/TestPrograms.h"
#include "tools/devsim/CatalogueProfile.h"
#include "tools/devsim/ControlLine.h"
#include "tools/devsim/LineFaults.h"
#include "tools/devsim/PseudoTerminalPort.h"
#include "tools/devsim/SimulatedDevice.h"
#include "tools/devsim/SimulatorOptions.h"

#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(LineFaultOptions)

using namespace PacketFormat;

namespace {

constexpr int64_t FixedNow = 1800000000;

QByteArray le16(uint16_t value)
{
    QByteArray bytes;
    appendLe16(bytes, value);
    return bytes;
}

QByteArray le32(uint32_t value)
{
    QByteArray bytes;
    appendLe32(bytes, value);
    return bytes;
}

const QByteArray counter = le32(0x01020304);

QByteArray readRequest(uint16_t id)
{
    return frame(ReadParameterRequest, counter + le16(id));
}

QByteArray writeRequest(uint16_t id, const QByteArray& value)
{
    return frame(WriteParameterRequest, counter + le16(id) + char(value.size()) + value);
}

QByteArray commandRequest(uint8_t code)
{
    return frame(CommandRequest, counter + char(code));
}

QByteArray passwordRequest(uint16_t password)
{
    return frame(PasswordRequest, counter + le16(password));
}

QByteArray record(uint16_t id, const QByteArray& value)
{
    return le16(id) + char(value.size()) + value;
}

QByteArray blockRequest(const QByteArray& records, uint16_t innerChecksum)
{
    return frame(SettingsBlock, le32(1) + le16(static_cast<uint16_t>(records.size() + 2)) +
                                    records + le16(innerChecksum));
}

QByteArray blockRequest(const QByteArray& records)
{
    return blockRequest(records, CalcCrc16(records));
}

DeviceProfile profileOf(uint8_t model)
{
    QString error;
    const std::optional<DeviceProfile> profile = catalogueProfile(model, "fw 2.1.0", &error);
    if (!profile)
        qFatal("no profile for model %d: %s", model, qPrintable(error));
    return *profile;
}

SimulatedDevice deviceOf(uint8_t model, std::optional<uint16_t> password = {})
{
    return SimulatedDevice(profileOf(model), password, [] { return FixedNow; });
}

// The one answer to a request, checked for a sound frame.
QByteArray onlyAnswer(SimulatedDevice& device, const QByteArray& request)
{
    const SimulatedDevice::Output output = device.receive(request);
    if (output.answers.size() != 1)
        return {};
    const QByteArray answer = output.answers.first();
    const int length = readLe16(answer.constData() + 1);
    if (answer.size() != length + FrameOverhead ||
        CalcCrc16(answer.left(length + HeaderSize)) !=
            readLe16(answer.constData() + answer.size() - 2))
        return {};
    return answer;
}

QByteArray payloadOf(const QByteArray& answer)
{
    return answer.mid(HeaderSize, answer.size() - FrameOverhead);
}

uint8_t statusOf(const QByteArray& answer)
{
    return static_cast<uint8_t>(payloadOf(answer).at(4));
}

} // namespace

class DevsimTest : public QObject
{
    Q_OBJECT

private slots:
    void answersEachRequestType_data();
    void answersEachRequestType();
    void writeThenReadBack_data();
    void writeThenReadBack();
    void settingsBlock_data();
    void settingsBlock();
    void alterOnWrite();
    void passwordTries_data();
    void passwordTries();
    void framing_data();
    void framing();
    void echoLine_data();
    void echoLine();
    void catalogueProfiles_data();
    void catalogueProfiles();
    void catalogueProfileStartsAtDefaults();
    void lineFaults_data();
    void lineFaults();
    void controlLines_data();
    void controlLines();
    void malformedAnswers_data();
    void malformedAnswers();
    void commandLine_data();
    void commandLine();
    void pseudoTerminalSurvivesReopen();
    void lastControlLineNeedsNoLineFeed();
    void pseudoTerminalDropsUnreadOutput();
};

void DevsimTest::answersEachRequestType_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("answerType");
    QTest::addColumn<QByteArray>("answerPayload");

    QTest::newRow("device type") << 16 << readRequest(1007) << int(ParameterValue)
                                 << counter + le16(1007) + char(1) + char(16);
    QTest::newRow("firmware text")
        << 1 << readRequest(1009) << int(ParameterValue)
        << counter + le16(1009) + char(20) + QByteArray("fw 2.1.0").leftJustified(20, '\0');
    QTest::newRow("default setting")
        << 1 << readRequest(1) << int(ParameterValue) << counter + le16(1) + char(1) + char(2);
    QTest::newRow("signed default")
        << 7 << readRequest(80) << int(ParameterValue) << counter + le16(80) + char(1) + char(-40);
    QTest::newRow("plan mask") << 1 << readRequest(1033) << int(ParameterValue)
                               << counter + le16(1033) + char(4) + le32(0x0407);
    QTest::newRow("clock runs") << 1 << readRequest(1008) << int(ParameterValue)
                                << counter + le16(1008) + char(4) + le32(FixedNow);
    QTest::newRow("state end marker")
        << 5 << readRequest(201) << int(ParameterValue) << counter + le16(201) + char(0);
    QTest::newRow("settings end marker")
        << 5 << readRequest(202) << int(ParameterValue) << counter + le16(202) + char(0);
    QTest::newRow("command") << 1 << commandRequest(1) << int(CommandAnswer) << counter + char(1);
    QTest::newRow("write") << 1 << writeRequest(1008, le32(5)) << int(WriteParameterAnswer)
                           << counter + le16(1008) + char(0);
    QTest::newRow("write of wrong size")
        << 1 << writeRequest(1008, le16(5)) << int(WriteParameterAnswer)
        << counter + le16(1008) + char(1);
    QTest::newRow("password without lock")
        << 1 << passwordRequest(7) << int(PasswordAnswer) << counter + char(52);
}

void DevsimTest::answersEachRequestType()
{
    QFETCH(int, model);
    QFETCH(QByteArray, request);
    QFETCH(int, answerType);
    QFETCH(QByteArray, answerPayload);

    SimulatedDevice device = deviceOf(static_cast<uint8_t>(model));
    const QByteArray answer = onlyAnswer(device, request);
    QVERIFY(!answer.isEmpty());
    QCOMPARE(int(static_cast<uint8_t>(answer.at(3))), answerType);
    QCOMPARE(payloadOf(answer).toHex(), answerPayload.toHex());
}

void DevsimTest::writeThenReadBack_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<uint16_t>("id");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<uint16_t>("wrongSizeId");

    QTest::newRow("clock keeps running from the written time")
        << writeRequest(1008, le32(1000)) << uint16_t(1008) << le32(1000) << uint16_t(0);
    QTest::newRow("join command") << commandRequest(0) << uint16_t(1010) << QByteArray(1, '\1')
                                  << uint16_t(0);
    QTest::newRow("reset readings")
        << commandRequest(8) << uint16_t(1021) << le32(0) << uint16_t(0);
    QTest::newRow("temperature shares its byte")
        << writeRequest(1052, QByteArray(1, '\x12')) << uint16_t(1018) << QByteArray(1, '\x12')
        << uint16_t(0);
    QTest::newRow("wrong size answer")
        << QByteArray() << uint16_t(1019) << QByteArray("\x57\x00", 2) << uint16_t(1019);
}

void DevsimTest::writeThenReadBack()
{
    QFETCH(QByteArray, request);
    QFETCH(uint16_t, id);
    QFETCH(QByteArray, expected);
    QFETCH(uint16_t, wrongSizeId);

    SimulatedDevice device = deviceOf(1);
    if (wrongSizeId)
        device.setWrongSizeId(wrongSizeId);
    if (!request.isEmpty())
        QVERIFY(!onlyAnswer(device, request).isEmpty());
    const QByteArray answer = onlyAnswer(device, readRequest(id));
    QCOMPARE(payloadOf(answer).mid(6).toHex(), (char(expected.size()) + expected).toHex());
}

void DevsimTest::settingsBlock_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("status");
    QTest::addColumn<uint32_t>("records");
    QTest::addColumn<QByteArray>("plan"); // setting 1 afterwards

    const QByteArray two = record(1, QByteArray(1, '\5')) + record(16, QByteArray(1, '\1'));
    QTest::newRow("applied") << 1 << blockRequest(two) << 0 << 2u << QByteArray(1, '\5');
    QTest::newRow("bad inner checksum")
        << 1 << blockRequest(two, CalcCrc16(two) ^ 1) << 1 << 2u << QByteArray(1, '\2');
    QTest::newRow("setting of another model")
        << 28 << blockRequest(two) << 2 << 2u << QByteArray(1, '\2');
    QTest::newRow("wrong record size")
        << 1 << blockRequest(record(1, QByteArray(1, '\5')) + record(16, le16(1))) << 2 << 2u
        << QByteArray(1, '\2');
    QTest::newRow("record cut short")
        << 1 << blockRequest(two + QByteArray("\x01\x00", 2)) << 2 << 2u << QByteArray(1, '\2');
    QTest::newRow("no records") << 5 << blockRequest(QByteArray()) << 0 << 0u
                                << QByteArray(1, '\2');
}

void DevsimTest::settingsBlock()
{
    QFETCH(int, model);
    QFETCH(QByteArray, block);
    QFETCH(int, status);
    QFETCH(uint32_t, records);
    QFETCH(QByteArray, plan);

    SimulatedDevice device = deviceOf(static_cast<uint8_t>(model));
    const SimulatedDevice::Output output = device.receive(block);
    QCOMPARE(output.received.size(), 1);
    QCOMPARE(output.received.first().value, records);
    QCOMPARE(output.answers.size(), 1);
    QCOMPARE(int(static_cast<uint8_t>(output.answers.first().at(3))), int(SettingsBlockAnswer));
    QCOMPARE(int(statusOf(output.answers.first())), status);
    QCOMPARE(device.value(1).toHex(), plan.toHex());
}

void DevsimTest::passwordTries_data()
{
    QTest::addColumn<QVector<uint16_t>>("tries");
    QTest::addColumn<QVector<int>>("statuses");
    QTest::addColumn<int>("blockStatus"); // a settings block after the tries

    QTest::newRow("none given") << QVector<uint16_t>{} << QVector<int>{} << 4;
    QTest::newRow("right at once") << QVector<uint16_t>{0x1A2B} << QVector<int>{52} << 0;
    QTest::newRow("right on the third try")
        << QVector<uint16_t>{1, 2, 0x1A2B} << QVector<int>{53, 53, 52} << 0;
    QTest::newRow("three wrong lock the device")
        << QVector<uint16_t>{1, 2, 3, 0x1A2B} << QVector<int>{53, 53, 53, 54} << 4;
}

void DevsimTest::passwordTries()
{
    QFETCH(QVector<uint16_t>, tries);
    QFETCH(QVector<int>, statuses);
    QFETCH(int, blockStatus);

    SimulatedDevice device = deviceOf(16, 0x1A2B);
    for (int i = 0; i < tries.size(); ++i)
        QCOMPARE(int(statusOf(onlyAnswer(device, passwordRequest(tries[i])))), statuses[i]);
    const QByteArray block = blockRequest(record(16, QByteArray(1, '\1')));
    QCOMPARE(int(statusOf(onlyAnswer(device, block))), blockStatus);
}

void DevsimTest::framing_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QVector<uint16_t>>("answeredIds");

    const QByteArray first = readRequest(1007);
    const QByteArray second = readRequest(1019);
    QByteArray damaged = first;
    damaged[6] = '\x55';
    QTest::newRow("two in one read")
        << QList<QByteArray>{first + second} << QVector<uint16_t>{1007, 1019};
    QTest::newRow("split byte by byte") << [&] {
        QList<QByteArray> bytes;
        for (char byte : first)
            bytes.append(QByteArray(1, byte));
        return bytes;
    }() << QVector<uint16_t>{1007};
    QTest::newRow("text before the sync byte")
        << QList<QByteArray>{"hello\n" + first} << QVector<uint16_t>{1007};
    QTest::newRow("bad checksum then a good packet")
        << QList<QByteArray>{damaged, second} << QVector<uint16_t>{1019};
    QTest::newRow("client gone mid packet")
        << QList<QByteArray>{first.left(5), second} << QVector<uint16_t>{1019};
    QTest::newRow("absurd length")
        << QList<QByteArray>{QByteArray("\xAA\xFF\xFF\x06", 4) + second} << QVector<uint16_t>{1019};
}

void DevsimTest::framing()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QVector<uint16_t>, answeredIds);

    SimulatedDevice device = deviceOf(1);
    QVector<uint16_t> answered;
    for (const QByteArray& piece : pieces) {
        for (const QByteArray& answer : device.receive(piece).answers)
            answered.append(readLe16(answer.constData() + HeaderSize + 4));
    }
    QCOMPARE(answered, answeredIds);
}

void DevsimTest::echoLine_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("echoes");
    QTest::addColumn<int>("baud");

    QTest::newRow("PK-20") << 1 << false << 115200;
    QTest::newRow("GZHE/GZGE") << 16 << true << 9600;
    QTest::newRow("GX-3") << 28 << true << 115200;
    QTest::newRow("GZE1 v2") << 50 << true << 9600;
}

void DevsimTest::echoLine()
{
    QFETCH(int, model);
    QFETCH(bool, echoes);
    QFETCH(int, baud);

    SimulatedDevice device = deviceOf(static_cast<uint8_t>(model));
    const QByteArray request = readRequest(1007);
    const SimulatedDevice::Output output = device.receive(request);
    QCOMPARE(output.echo, echoes ? request : QByteArray());
    QCOMPARE(output.answers.size(), 1);
    QCOMPARE(device.profile().baudRate(), baud);
}

void DevsimTest::catalogueProfiles_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("settings");
    QTest::addColumn<int>("states");

    QTest::newRow("PK-20") << 1 << 26 << 28;
    QTest::newRow("PK-28 232") << 3 << 49 << 26;
    QTest::newRow("GZE1 v2 as GZHE") << 50 << 18 << 23;
    QTest::newRow("no settings") << 15 << 0 << 0;
    QTest::newRow("DLX-1 without list entry") << 30 << 26 << 31;
}

void DevsimTest::catalogueProfiles()
{
    QFETCH(int, model);
    QFETCH(int, settings);
    QFETCH(int, states);

    const DeviceProfile profile = profileOf(static_cast<uint8_t>(model));
    QCOMPARE(profile.settingIds.size(), settings);
    QCOMPARE(profile.stateIds.size(), states);
    QCOMPARE(profile.parameters.size(), int(ParameterRegistryRows));
    for (const SimulatedParameter& parameter : profile.parameters)
        QCOMPARE(parameter.initial.size(), int(GetParamSize(GetParamIndex(parameter.id))));
}

void DevsimTest::catalogueProfileStartsAtDefaults()
{
    QString error;
    const std::optional<DeviceProfile> profile = catalogueProfile(1, "fw 2.1.0", &error);
    QVERIFY(profile);
    const DeviceValues defaults = DefaultValues();
    for (const SimulatedParameter& parameter : profile->parameters) {
        if (parameter.isSetting)
            QCOMPARE(parameter.initial, StoredParameter::bytes(defaults, parameter.id));
    }
    QVERIFY(!catalogueProfile(17, "fw 2.1.0", &error));
    QVERIFY(error.contains("17"));
    QVERIFY(!catalogueProfile(1, QByteArray(21, 'x'), &error));
}

void DevsimTest::lineFaults_data()
{
    QTest::addColumn<LineFaultOptions>("options");
    QTest::addColumn<QVector<int>>("chunksPerAnswer");
    QTest::addColumn<QVector<bool>>("checksumGood");

    LineFaultOptions plain;
    QTest::newRow("plain") << plain << QVector<int>{1, 1, 1} << QVector<bool>{true, true, true};
    LineFaultOptions drop;
    drop.dropEvery = 2;
    QTest::newRow("drop every 2nd")
        << drop << QVector<int>{1, 0, 1, 0} << QVector<bool>{true, true};
    LineFaultOptions corrupt;
    corrupt.corruptEvery = 3;
    QTest::newRow("corrupt every 3rd")
        << corrupt << QVector<int>{1, 1, 1} << QVector<bool>{true, true, false};
    LineFaultOptions split;
    split.split = true;
    QTest::newRow("split") << split << QVector<int>{3, 3} << QVector<bool>{true, true};
    LineFaultOptions noise;
    noise.noise = true;
    QTest::newRow("noise") << noise << QVector<int>{2} << QVector<bool>{true};
    LineFaultOptions silent;
    silent.silent = true;
    QTest::newRow("silent") << silent << QVector<int>{0, 0} << QVector<bool>{};
}

void DevsimTest::lineFaults()
{
    QFETCH(LineFaultOptions, options);
    QFETCH(QVector<int>, chunksPerAnswer);
    QFETCH(QVector<bool>, checksumGood);

    LineFaults faults(options);
    const QByteArray packet = frame(ParameterValue, counter + le16(1019) + char(1) + char(87));
    QVector<bool> checksums;
    for (int expectedChunks : chunksPerAnswer) {
        const QVector<TimedChunk> chunks = faults.shape(packet);
        QCOMPARE(chunks.size(), expectedChunks);
        if (chunks.isEmpty())
            continue;
        QByteArray sent;
        for (const TimedChunk& chunk : chunks)
            sent += chunk.bytes;
        if (options.noise) {
            QVERIFY(chunks.first().bytes.endsWith('\n'));
            QVERIFY(!chunks.first().bytes.contains(char(SyncByte)));
            sent = chunks.last().bytes;
        }
        QCOMPARE(sent.size(), packet.size());
        QCOMPARE(sent.left(HeaderSize), packet.left(HeaderSize));
        checksums.append(CalcCrc16(sent.left(sent.size() - 2)) ==
                         readLe16(sent.constData() + sent.size() - 2));
    }
    QCOMPARE(checksums, checksumGood);
}

void DevsimTest::alterOnWrite()
{
    SimulatedDevice device = deviceOf(1);
    QVERIFY(!device.setAlterOnWrite(16, le16(7))); // not the parameter's size
    QVERIFY(device.setAlterOnWrite(16, QByteArray("\x07")));
    const QByteArray two = record(1, QByteArray(1, '\5')) + record(16, QByteArray(1, '\1'));
    QCOMPARE(int(statusOf(device.receive(blockRequest(two)).answers.first())), 0);
    QCOMPARE(device.value(1), QByteArray("\x05"));
    QCOMPARE(device.value(16), QByteArray("\x07"));
}

void DevsimTest::controlLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint16_t>("id");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("silent on") << "silent on" << int(ControlLine::SilentOn) << uint16_t(0)
                               << QByteArray();
    QTest::newRow("silent off") << "silent off\r" << int(ControlLine::SilentOff) << uint16_t(0)
                                << QByteArray();
    QTest::newRow("set") << "set 1019 3c" << int(ControlLine::SetValue) << uint16_t(1019)
                         << QByteArray("\x3c");
    QTest::newRow("set several bytes") << "set 1008 00E1F505" << int(ControlLine::SetValue)
                                       << uint16_t(1008) << QByteArray::fromHex("00E1F505");
    QTest::newRow("set odd digits")
        << "set 1019 3" << int(ControlLine::Invalid) << uint16_t(0) << QByteArray();
    QTest::newRow("set id too big")
        << "set 70000 00" << int(ControlLine::Invalid) << uint16_t(0) << QByteArray();
    QTest::newRow("debug") << "debug go to bootloader" << int(ControlLine::Debug) << uint16_t(0)
                           << QByteArray();
    QTest::newRow("quit") << "quit" << int(ControlLine::Quit) << uint16_t(0) << QByteArray();
    QTest::newRow("get") << "get 16" << int(ControlLine::GetValue) << uint16_t(16) << QByteArray();
    QTest::newRow("get without id")
        << "get x" << int(ControlLine::Invalid) << uint16_t(0) << QByteArray();
    QTest::newRow("unknown") << "reboot" << int(ControlLine::Invalid) << uint16_t(0)
                             << QByteArray();
}

void DevsimTest::controlLines()
{
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(uint16_t, id);
    QFETCH(QByteArray, bytes);

    const ControlLine control = ControlLine::parse(line);
    QCOMPARE(int(control.kind), kind);
    QCOMPARE(control.id, id);
    QCOMPARE(control.bytes, bytes);
    QCOMPARE(control.error.isEmpty(), kind != ControlLine::Invalid);
    if (kind == ControlLine::Debug)
        QCOMPARE(control.text, QStringLiteral("go to bootloader"));
}

void DevsimTest::malformedAnswers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("every");
    QTest::addColumn<QList<int>>("namedIds"); // the id each of three reads of 16 answers with
    QTest::addColumn<QList<int>>("sizes");    // and the size byte, or -1: no room for one
    const QList<int> own{16, 16, 16};
    const QList<int> byte{1, 1, 1};
    QTest::newRow("short") << int(MalformedAnswer::Short) << 1 << QList<int>{-1, -1, -1}
                           << QList<int>{-1, -1, -1};
    QTest::newRow("unknown id") << int(MalformedAnswer::UnknownId) << 1
                                << QList<int>{0x7FFF, 0x7FFF, 0x7FFF} << byte;
    QTest::newRow("every third, unknown id")
        << int(MalformedAnswer::UnknownId) << 3 << QList<int>{16, 16, 0x7FFF} << byte;
    QTest::newRow("another id") << int(MalformedAnswer::OtherId) << 1 << QList<int>{-2, -2, -2}
                                << QList<int>{-2, -2, -2};
}

// Each malformed answer comes in a valid frame; only its content is wrong.
void DevsimTest::malformedAnswers()
{
    QFETCH(int, kind);
    QFETCH(int, every);
    QFETCH(QList<int>, namedIds);
    QFETCH(QList<int>, sizes);

    SimulatedDevice device = deviceOf(1);
    MalformedAnswer fault;
    fault.id = 16;
    fault.kind = MalformedAnswer::Kind(kind);
    fault.every = every;
    device.setMalformedAnswer(fault);
    for (int read = 0; read < 3; ++read) {
        const QByteArray payload = payloadOf(onlyAnswer(device, readRequest(16)));
        if (namedIds[read] == -1) {
            QCOMPARE(payload.size(), 3);
            continue;
        }
        const int named = uint8_t(payload[4]) | uint8_t(payload[5]) << 8;
        if (namedIds[read] == -2) {
            // Another parameter's value, well formed for that one.
            QVERIFY(named != 16);
            QCOMPARE(payload.mid(7), device.value(uint16_t(named)));
            continue;
        }
        QCOMPARE(named, namedIds[read]);
        QCOMPARE(int(uint8_t(payload[6])), sizes[read]);
        QCOMPARE(payload.mid(7), device.value(16));
    }
    // Another id's reads are answered as ever.
    QCOMPARE(payloadOf(onlyAnswer(device, readRequest(4))).mid(4, 2), le16(4));
}

void DevsimTest::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("password"); // -1: none
    QTest::addColumn<int>("dropEvery");

    QTest::newRow("defaults") << QStringList{} << true << 1 << -1 << 0;
    QTest::newRow("everything")
        << QStringList{"--model",      "16",     "--password",      "1a2B",   "--silent",
                       "--drop-every", "3",      "--corrupt-every", "4",      "--split",
                       "--wrong-size", "1019",   "--latency-ms",    "20",     "--noise",
                       "--firmware",   "fw 3.0", "--baud",          "115200", "--alter-on-write",
                       "16=07"}
        << true << 16 << 0x1A2B << 3;
    QTest::newRow("model out of range") << QStringList{"--model", "256"} << false << 0 << 0 << 0;
    QTest::newRow("password too long")
        << QStringList{"--password", "12345"} << false << 0 << 0 << 0;
    QTest::newRow("count not a number") << QStringList{"--drop-every", "x"} << false << 0 << 0 << 0;
    QTest::newRow("unknown option") << QStringList{"--loud"} << false << 0 << 0 << 0;
    QTest::newRow("baud too low") << QStringList{"--baud", "100"} << false << 0 << 0 << 0;
    QTest::newRow("altered value without id")
        << QStringList{"--alter-on-write", "07"} << false << 0 << 0 << 0;
    QTest::newRow("altered value not hexadecimal")
        << QStringList{"--alter-on-write", "16=7"} << false << 0 << 0 << 0;
    QTest::newRow("stray argument") << QStringList{"16"} << false << 0 << 0 << 0;
    QTest::newRow("malformed answers, every other time, once written")
        << QStringList{"--malformed-answer", "16=other", "--malformed-every", "2",
                       "--malformed-after-write"}
        << true << 1 << -1 << 0;
    QTest::newRow("malformed answer of no kind")
        << QStringList{"--malformed-answer", "16=long"} << false << 0 << 0 << 0;
    QTest::newRow("malformed answer without id")
        << QStringList{"--malformed-answer", "short"} << false << 0 << 0 << 0;
    QTest::newRow("malformed every 0")
        << QStringList{"--malformed-answer", "16=short", "--malformed-every", "0"} << false << 0
        << 0 << 0;
    QTest::newRow("when malformed, without what")
        << QStringList{"--malformed-after-write"} << false << 0 << 0 << 0;
}

void DevsimTest::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(bool, valid);
    QFETCH(int, model);
    QFETCH(int, password);
    QFETCH(int, dropEvery);

    QString error;
    const std::optional<SimulatorOptions> options =
        SimulatorOptions::parse(QStringList{"quelt-devsim"} + args, &error);
    QCOMPARE(bool(options), valid);
    QCOMPARE(error.isEmpty(), valid);
    if (!options)
        return;
    QCOMPARE(int(options->model), model);
    QCOMPARE(options->password ? int(*options->password) : -1, password);
    QCOMPARE(options->faults.dropEvery, dropEvery);
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("everything")) {
        QCOMPARE(options->faults.corruptEvery, 4);
        QCOMPARE(options->faults.latencyMs, 20);
        QVERIFY(options->faults.silent && options->faults.split && options->faults.noise);
        QCOMPARE(options->wrongSizeId, std::optional<uint16_t>(1019));
        QCOMPARE(options->firmware, QByteArray("fw 3.0"));
        QCOMPARE(options->baud, 115200);
        QCOMPARE(options->alterOnWrite,
                 std::make_optional(std::make_pair(uint16_t(16), QByteArray("\x07"))));
    }
}

void DevsimTest::pseudoTerminalSurvivesReopen()
{
    PseudoTerminalPort port;
    QString error;
    QVERIFY2(port.open(&error), qPrintable(error));
    QSignalSpy received(&port, &PseudoTerminalPort::bytesReceived);

    for (int baud : {9600, 115200}) {
        QSerialPort client(port.slavePath());
        client.setBaudRate(baud);
        QVERIFY2(client.open(QIODevice::ReadWrite), qPrintable(client.errorString()));
        QCOMPARE(port.baudRate(), baud);

        const QByteArray request = readRequest(1007);
        client.write(request);
        QVERIFY(client.waitForBytesWritten(1000));
        QTRY_VERIFY(!received.isEmpty());
        QCOMPARE(received.takeFirst().first().toByteArray(), request);

        // Bytes written by the device reach the client unchanged (no line editing).
        const QByteArray answer("\xAA\r\n\x03\x7F", 5);
        port.write(answer);
        QByteArray got;
        while (got.size() < answer.size() && client.waitForReadyRead(1000))
            got += client.readAll();
        QCOMPARE(got, answer);
        client.close();
    }
}

void DevsimTest::lastControlLineNeedsNoLineFeed()
{
    QProcess simulator;
    simulator.start(projectProgram("quelt-devsim"), {"--model", "1"});
    simulator.write("silent on\nquit");
    simulator.closeWriteChannel();
    QVERIFY(simulator.waitForFinished(5000));
    QCOMPARE(simulator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(simulator.exitCode(), 0);
}

void DevsimTest::pseudoTerminalDropsUnreadOutput()
{
    PseudoTerminalPort port;
    QString error;
    QVERIFY2(port.open(&error), qPrintable(error));
    // Answers written while no client has the port open must not greet the next one.
    port.write("answer for a client that left");
    QTest::qWait(1500);
    QSerialPort client(port.slavePath());
    QVERIFY2(client.open(QIODevice::ReadWrite), qPrintable(client.errorString()));
    QVERIFY(!client.waitForReadyRead(300));
    port.write("fresh");
    QVERIFY(client.waitForReadyRead(1000));
    QCOMPARE(client.readAll(), QByteArray("fresh"));
}

QTEST_GUILESS_MAIN(DevsimTest)
#include "test_devsim.moc"
