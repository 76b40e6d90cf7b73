// The receive parser behind its checksum: the input describes what the device
// says, which the harness frames with a right length and checksum, so that
// mutations reach the answer handlers (values, write, settings, password and
// command answers, firmware progress and its end states) instead of dying at
// the checksum test. Most useful of all, a record can answer whatever the link
// asks next, as a device would, so that long exchanges get through.
//
// Input: scenario byte, read-size byte, then records of a kind byte and a
// length byte followed by that many bytes (fewer at the end of the input).
// The kind modulo 9:
//   0  the answer to the next request of the scenario's queue, then, once the
//      queue is answered in update mode, the restart text, the ready line, the
//      bootloader's progress asking for the file chunk by chunk and its end
//      report; the bytes give the value or the status
//   1  a value of the registry row the first two bytes pick, of its size
//   2  a firmware progress packet: u32 done, u32 total, u8 state
//   3  a debug text
//   4  the bootloader's ready line
//   5  the bytes as they are (text, noise, broken frames)
//   6  a packet of the type in the first byte, the rest as its payload
//   7  the same with a wrong checksum or length
//   8  time passes: one of the link's running waits ends (the first byte picks
//      which), the bytes so far having been received first
#include "link/core/LinkLog.h"
#include "link/core/PacketFormat.h"
#include "tests/fuzz/LinkFuzzing.h"

namespace {

using namespace PacketFormat;

const QByteArray ReadyLine = QByteArrayLiteral("bootloader ready to receive firmware\n");
const QByteArray RestartText = QByteArrayLiteral("go to bootloader");
constexpr uint32_t FirstChunk = 80;
constexpr uint32_t Chunk = 256;

// The bytes of one record, padded with zeros where a field needs more.
class Record
{
public:
    Record(const uint8_t* data, size_t size) : bytes(data), length(size) {}

    uint8_t at(size_t index) const { return index < length ? bytes[index] : 0; }
    uint32_t le32(size_t index) const
    {
        return uint32_t(at(index)) | uint32_t(at(index + 1)) << 8 | uint32_t(at(index + 2)) << 16 |
               uint32_t(at(index + 3)) << 24;
    }
    QByteArray from(size_t index) const
    {
        return index < length
                   ? QByteArray(reinterpret_cast<const char*>(bytes + index), int(length - index))
                   : QByteArray();
    }
    Record after(size_t index) const
    {
        return index < length ? Record(bytes + index, length - index) : Record(bytes, 0);
    }
    QByteArray sized(size_t index, int size) const
    {
        QByteArray value = from(index).left(size);
        value.append(QByteArray(size - value.size(), '\0'));
        return value;
    }

private:
    const uint8_t* bytes;
    size_t length;
};

QByteArray value(uint16_t id, const Record& record)
{
    const int size = GetParamSize(GetParamIndex(id));
    QByteArray payload(4, '\0');
    appendLe16(payload, id);
    payload.append(char(size));
    payload.append(record.sized(0, size));
    return frame(ParameterValue, payload);
}

// A status the handler knows, picked by the byte, or the byte itself.
uint8_t statusOf(uint8_t byte, std::initializer_list<uint8_t> known)
{
    const size_t pick = byte % (known.size() + 1);
    return pick < known.size() ? known.begin()[pick] : byte;
}

// The device's side of the exchange: what it says next when asked to answer.
class Device
{
public:
    explicit Device(uint8_t scenarioByte)
        : scenario(LinkFuzzing::scenarioOf(scenarioByte)), requests(expected(scenarioByte)),
          echoes(LinkModels::isEchoLine(EDeviceType(scenario.model)))
    {
    }

    QByteArray answerNext(const Record& record)
    {
        if (next < requests.size())
            return answer(requests.at(next++), record);
        if (scenario.queue != LinkFuzzing::Queue::FirmwareUpdate)
            return {};
        return bootloaderNext(record);
    }

private:
    // One list per scenario byte, made once.
    static const QVector<ExchangeRequest>& expected(uint8_t scenarioByte)
    {
        static QVector<ExchangeRequest> lists[256];
        static bool made[256] = {};
        if (!made[scenarioByte]) {
            lists[scenarioByte] =
                LinkFuzzing::expectedRequests(LinkFuzzing::scenarioOf(scenarioByte));
            made[scenarioByte] = true;
        }
        return lists[scenarioByte];
    }

    static QByteArray answer(const ExchangeRequest& request, const Record& record)
    {
        switch (request.kind) {
        case ReadParameter:
            return value(request.value, record);
        case WriteParameter:
            return frame(WriteParameterAnswer, QByteArray(7, '\0'));
        case WriteSettings:
            return frame(SettingsBlockAnswer, withCounter(statusOf(record.at(0), {0, 4})));
        case Password:
            return frame(PasswordAnswer, withCounter(statusOf(record.at(0), {52, 53, 54, 18})));
        case Command:
            return frame(CommandAnswer, withCounter(uint8_t(request.value)));
        }
        return {};
    }

    // The restart text, the ready line, then progress that asks for the file
    // chunk by chunk (an echoing line returns each chunk first), then the end.
    QByteArray bootloaderNext(const Record& record)
    {
        using LinkFuzzing::FirmwareSize;
        switch (bootloaderStep++) {
        case 0:
            return frame(DebugText, RestartText);
        case 1:
            return ReadyLine + echoOf(FirstChunk);
        default:
            break;
        }
        if (reported < FirmwareSize) {
            reported = std::min(FirmwareSize, reported + (reported == 0 ? FirstChunk : Chunk));
            return progressFrame(reported, FirmwareSize, 0) +
                   echoOf(std::min(Chunk, FirmwareSize - reported));
        }
        return progressFrame(reported, FirmwareSize, statusOf(record.at(0), {1, 2, 3}));
    }

    QByteArray echoOf(uint32_t size) const
    {
        return echoes ? QByteArray(int(size), '\x5A') : QByteArray();
    }

    static QByteArray withCounter(uint8_t status)
    {
        QByteArray payload(4, '\0');
        payload.append(char(status));
        return payload;
    }

    const LinkFuzzing::Scenario scenario;
    const QVector<ExchangeRequest>& requests;
    const bool echoes;
    int next = 0;
    int bootloaderStep = 0;
    uint32_t reported = 0;
};

QByteArray damaged(const Record& record)
{
    QByteArray packet = frame(PacketType(record.at(0) & 0x0F), record.from(1));
    if (record.at(0) & 0x80)
        packet[1] = char(packet.at(1) + (record.at(0) & 0x70) / 16 + 1); // the length
    else
        packet[packet.size() - 1] = char(packet.at(packet.size() - 1) ^ 0x01);
    return packet;
}

// What one record says on the line.
QByteArray bytesOf(uint8_t kind, const Record& record, Device& device)
{
    switch (kind) {
    case 0:
        return device.answerNext(record);
    case 1:
        return value(
            GetParamId(uint16_t((record.at(0) | record.at(1) << 8) % ParameterRegistryRows)),
            record.after(2));
    case 2:
        return progressFrame(record.le32(0), record.le32(4), record.at(8));
    case 3:
        return frame(DebugText, record.from(0));
    case 4:
        return ReadyLine;
    case 5:
        return record.from(0);
    case 6:
        return frame(PacketType(record.at(0) & 0x0F), record.from(1));
    default:
        return damaged(record);
    }
}

constexpr uint8_t Kinds = 9;
constexpr uint8_t TimePasses = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    LinkFuzzing::PreparedLink link(LinkFuzzing::scenarioOf(data[0]));
    Device device(data[0]);
    const size_t chunk = size_t(data[1]) + 1;
    QByteArray stream;
    for (size_t at = 2; at < size;) {
        const uint8_t kind = data[at++] % Kinds;
        if (at == size)
            break;
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        const Record record(data + at + 1, length);
        at += length + 1;
        if (kind != TimePasses) {
            stream += bytesOf(kind, record, device);
            continue;
        }
        link.receiveInReads(stream.constData(), size_t(stream.size()), chunk);
        stream.clear();
        link.passTime(record.at(0));
    }
    // The trace is off; the masking that guards it is fed the same bytes here.
    LinkLog::maskSecrets(stream);
    link.receiveInReads(stream.constData(), size_t(stream.size()), chunk);
    return 0;
}
