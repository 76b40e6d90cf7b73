#include "tests/link/OfflineTest.h"

#include "link/core/DeviceExchanger.h"
#include "link/core/PortEnumerator.h"
#include "link/core/SerialDevicePort.h"
#include "params/core/DeviceValues.h"
#include "tests/link/LogCapture.h"

#include <QtTest>
#include <cstring>

using namespace PacketFormat;

void OfflineTest::checksum_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << 0x29B1;
    QTest::newRow("empty") << QByteArray() << 0xFFFF;
    QTest::newRow("read of 1007") << QByteArray::fromHex("aa060006000000"
                                                         "00ef03")
                                  << 0x6383;
}

void OfflineTest::checksum()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    QCOMPARE(int(DeviceExchanger::CalcCrc16(reinterpret_cast<const uint8_t*>(data.constData()),
                                            uint16_t(data.size()))),
             crc);
}

void OfflineTest::readRequestBytes()
{
    DeviceValues values;
    DeviceExchanger link(values, std::make_unique<SerialDevicePort>());
    QCOMPARE(link.PackRequest({1007, ReadParameter}),
             QByteArray::fromHex("aa06000600000000ef038363"));
    const QByteArray next = link.PackRequest({1007, ReadParameter});
    QCOMPARE(readLe32(next.constData() + HeaderSize), uint32_t{1});
}

void OfflineTest::counterPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("packetType");
    QTest::addColumn<int>("carried"); // counter in the packet, -1 for none
    QTest::addColumn<int>("advance"); // how far the counter moves
    QTest::newRow("read") << int(ReadParameter) << 1001 << int(ReadParameterRequest) << 0 << 1;
    QTest::newRow("command") << int(Command) << 0x10F << int(CommandRequest) << 0 << 1;
    QTest::newRow("write") << int(WriteParameter) << 1008 << int(WriteParameterRequest) << 1 << 2;
    QTest::newRow("password") << int(Password) << 4660 << int(PasswordRequest) << 0 << 1;
    QTest::newRow("settings") << int(WriteSettings) << 203 << int(SettingsBlock) << -1 << 0;
}

void OfflineTest::counterPerKind()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(int, packetType);
    QFETCH(int, carried);
    QFETCH(int, advance);
    LogCapture log;
    DeviceValues values;
    DeviceExchanger link(values, std::make_unique<SerialDevicePort>());
    const QByteArray packet = link.PackRequest({uint16_t(value), RequestKind(kind)});
    QCOMPARE(int(uint8_t(packet[3])), packetType);
    QCOMPARE(int(readLe16(packet.constData() + 1)), packet.size() - FrameOverhead);
    if (carried >= 0)
        QCOMPARE(int(readLe32(packet.constData() + HeaderSize)), carried);
    if (kind == Command) // only the low byte of the value is the code
        QCOMPARE(int(uint8_t(packet[HeaderSize + 4])), value & 0xFF);
    if (kind == Password)
        QCOMPARE(int(readLe16(packet.constData() + HeaderSize + 4)), value);
    const QByteArray next = link.PackRequest({1001, ReadParameter});
    QCOMPARE(int(readLe32(next.constData() + HeaderSize)), advance);
    QVERIFY(link.PackRequest({1, RequestKind(7)}).isEmpty());
}

void OfflineTest::emptySettingsBlock()
{
    LogCapture log;
    DeviceValues values;
    values.currentDeviceType = TK80; // no settings in the map
    DeviceExchanger link(values, std::make_unique<SerialDevicePort>());
    QCOMPARE(link.PackRequest({SaveSettingsMarker, WriteSettings}),
             QByteArray::fromHex("aa08000a010000000200ffff18a7"));
    QVERIFY(!log.lines.join('\n').contains("Settings packed:"));
}

void OfflineTest::settingsBlockRecords_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("records");
    QTest::newRow("PK-28 232") << int(PK28_232) << 49;
    QTest::newRow("GX-3") << int(GX3) << 16;
    QTest::newRow("GZE second code") << int(GZE1_V2) << 18;
    QTest::newRow("HB-6") << int(HB6) << 41;
}

void OfflineTest::settingsBlockRecords()
{
    QFETCH(int, code);
    QFETCH(int, records);
    LogCapture log;
    DeviceValues values;
    for (uint16_t p = 0; GetParamSize(p) != 0; ++p) // recognisable values
        std::memset(GetParamStorage(values, p), p, GetParamSize(p));
    values.currentDeviceType = EDeviceType(code);
    DeviceExchanger link(values, std::make_unique<SerialDevicePort>());
    const QByteArray packet = link.PackRequest({SaveSettingsMarker, WriteSettings});

    const int length = readLe16(packet.constData() + 1);
    QCOMPARE(packet.size(), length + FrameOverhead);
    const char* payload = packet.constData() + HeaderSize;
    QCOMPARE(readLe32(payload), uint32_t{1});
    const int inner = readLe16(payload + 4);
    QCOMPARE(length, inner + 6);
    const QByteArray body = QByteArray(payload + 6, inner - ChecksumSize);
    QCOMPARE(readLe16(payload + 6 + inner - ChecksumSize), CalcCrc16(body));

    int offset = 0;
    int count = 0;
    int lastPosition = -1;
    while (offset < body.size()) {
        const uint16_t id = readLe16(body.constData() + offset);
        const int size = uint8_t(body[offset + 2]);
        const uint16_t position = GetParamIndex(id);
        QVERIFY(int(position) > lastPosition); // registry row order
        QVERIFY(IsParamOfDevice(uint8_t(code), id));
        QCOMPARE(size, int(GetParamSize(position)));
        QCOMPARE(body.mid(offset + 3, size), QByteArray(size, char(position)));
        QVERIFY(log.has(QStringLiteral("Settings packed: %1").arg(id)));
        lastPosition = position;
        offset += 3 + size;
        ++count;
    }
    QCOMPARE(offset, body.size());
    QCOMPARE(count, records);
    QCOMPARE(readLe32(link.PackRequest({1, ReadParameter}).constData() + HeaderSize),
             uint32_t{0}); // the block left the counter alone
}

void OfflineTest::writeParameterCarriesStoredBytes()
{
    DeviceValues values;
    DeviceExchanger link(values, std::make_unique<SerialDevicePort>());
    std::memcpy(GetParamStorage(values, GetParamIndex(1008)), "\x01\x02\x03\x04", 4);
    const QByteArray packet = link.PackRequest({1008, WriteParameter});
    QCOMPARE(packet.mid(HeaderSize + 4), QByteArray::fromHex("f003"
                                                             "04"
                                                             "01020304") +
                                             packet.right(ChecksumSize));
}

void OfflineTest::simulatedPortsVariable_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QStringList>("ports");     // name:vid:pid in hexadecimal
    QTest::addColumn<QStringList>("malformed"); // the entries reported, with what was expected
    QTest::newRow("empty") << QString() << QStringList{} << QStringList{};
    QTest::newRow("one") << "/dev/pts/7:0483:5740" << QStringList{"/dev/pts/7:483:5740"}
                         << QStringList{};
    QTest::newRow("two, in order") << "/dev/pts/7:483:5740;/dev/pts/9:1a86:7523;"
                                   << QStringList{"/dev/pts/7:483:5740", "/dev/pts/9:1a86:7523"}
                                   << QStringList{};
    QTest::newRow("colon in path") << "/tmp/a:b:483:5740" << QStringList{"/tmp/a:b:483:5740"}
                                   << QStringList{};
    QTest::newRow("malformed reported")
        << "/dev/pts/1:xyz:5740;/dev/pts/2:483;:483:5740;"
           "/dev/pts/3:10000:1;/dev/pts/4:0x483:0x5740"
        << QStringList{"/dev/pts/4:483:5740"}
        << QStringList{"'/dev/pts/1:xyz:5740' is not PATH:VID:PID (VID and PID are 1 to 4",
                       "'/dev/pts/2:483' is not PATH:VID:PID (a path, then the USB ids",
                       "':483:5740' is not PATH:VID:PID (a path, then the USB ids",
                       "'/dev/pts/3:10000:1' is not PATH:VID:PID (VID and PID are 1 to 4"};
    QTest::newRow("entries joined by commas")
        << "/dev/pts/1:0483:5740,/dev/pts/2:0483:5740" << QStringList{}
        << QStringList{"'/dev/pts/1:0483:5740,/dev/pts/2:0483:5740' is not PATH:VID:PID "
                       "(entries are separated by ';')"};
    QTest::newRow("entries joined by blanks")
        << "/dev/pts/1:0483:5740 /dev/pts/2:0483:5740;/dev/pts/3:0483:5740"
        << QStringList{"/dev/pts/3:483:5740"}
        << QStringList{"'/dev/pts/1:0483:5740 /dev/pts/2:0483:5740' is not PATH:VID:PID "
                       "(entries are separated by ';')"};
}

void OfflineTest::simulatedPortsVariable()
{
    QFETCH(QString, variable);
    QFETCH(QStringList, ports);
    QFETCH(QStringList, malformed);
    QStringList listed, problems;
    for (const SerialPortDescription& port :
         SystemPortEnumerator::simulatedPorts(variable, &problems))
        listed.append(QStringLiteral("%1:%2:%3")
                          .arg(port.name)
                          .arg(*port.vendorId, 0, 16)
                          .arg(*port.productId, 0, 16));
    QCOMPARE(listed, ports);
    QCOMPARE(problems.size(), malformed.size());
    for (int i = 0; i < problems.size(); ++i)
        QVERIFY2(problems.at(i).startsWith("QUELT_SIMULATED_PORTS: entry " + malformed.at(i)),
                 qPrintable(problems.at(i)));
}
