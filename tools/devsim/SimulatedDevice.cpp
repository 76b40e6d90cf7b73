#include "tools/devsim/SimulatedDevice.h"

#include "link/core/PacketFormat.h"
#include "params/core/ParameterRegistry.h"

#include <QDateTime>
#include <utility>

using namespace PacketFormat;

namespace {

// A request never carries more than a full settings block; a length field
// beyond this is line noise that happens to start with the sync byte.
constexpr int MaxRequestPayload = 2048;

constexpr uint8_t JoinCommand = 0;
constexpr uint8_t ResetReadingsCommand = 8;
constexpr uint8_t GoToBootloaderCommand = 2;

QByteArray le32(uint32_t value)
{
    QByteArray bytes;
    appendLe32(bytes, value);
    return bytes;
}

} // namespace

SimulatedDevice::SimulatedDevice(DeviceProfile profile, std::optional<uint16_t> devicePassword,
                                 Clock deviceClock)
    : deviceProfile(std::move(profile)), password(devicePassword), clock(std::move(deviceClock))
{
    if (!clock)
        clock = [] { return QDateTime::currentSecsSinceEpoch(); };
    for (const SimulatedParameter& parameter : deviceProfile.parameters) {
        if (parameter.storageId == parameter.id)
            values.insert(parameter.id, parameter.initial);
    }
}

bool SimulatedDevice::setValue(uint16_t id, const QByteArray& bytes)
{
    const SimulatedParameter* parameter = deviceProfile.find(id);
    if (!parameter || bytes.size() != parameter->initial.size())
        return false;
    if (id == StateId::DeviceClock)
        clockOffset = static_cast<int64_t>(readLe32(bytes.constData())) - clock();
    values[parameter->storageId] = bytes;
    return true;
}

QByteArray SimulatedDevice::value(uint16_t id) const
{
    const SimulatedParameter* parameter = deviceProfile.find(id);
    if (!parameter)
        return {};
    if (id == StateId::DeviceClock && parameter->initial.size() == 4)
        return le32(static_cast<uint32_t>(clock() + clockOffset));
    return values.value(parameter->storageId);
}

QByteArray SimulatedDevice::debugText(const QByteArray& text)
{
    return frame(DebugText, text);
}

SimulatedDevice::Output SimulatedDevice::receive(const QByteArray& bytes)
{
    Output output;
    if (deviceProfile.echoesLine())
        output.echo = bytes;
    rxBuffer.append(bytes);
    while (!rxBuffer.isEmpty()) {
        if (static_cast<uint8_t>(rxBuffer.at(0)) != SyncByte) {
            rxBuffer.remove(0, 1);
            ++output.rejectedBytes;
            continue;
        }
        if (rxBuffer.size() < HeaderSize)
            break;
        const int length = readLe16(rxBuffer.constData() + 1);
        const int total = length + FrameOverhead;
        if (length > MaxRequestPayload) {
            rxBuffer.remove(0, 1);
            ++output.rejectedBytes;
            continue;
        }
        if (rxBuffer.size() < total)
            break;
        const uint16_t checksum = readLe16(rxBuffer.constData() + HeaderSize + length);
        if (CalcCrc16(reinterpret_cast<const uint8_t*>(rxBuffer.constData()),
                      static_cast<uint16_t>(HeaderSize + length)) != checksum) {
            // Resynchronise byte by byte: the length field itself may be the damaged part.
            rxBuffer.remove(0, 1);
            ++output.rejectedBytes;
            continue;
        }
        const auto type = static_cast<uint8_t>(rxBuffer.at(3));
        const QByteArray payload = rxBuffer.mid(HeaderSize, length);
        rxBuffer.remove(0, total);
        Received received{type, 0};
        const QByteArray reply = answer(type, payload, received);
        output.received.append(received);
        if (!reply.isEmpty())
            output.answers.append(reply);
        if (type == CommandRequest && received.value == GoToBootloaderCommand) {
            // The firmware says goodbye and restarts: what came after is lost.
            output.answers.append(debugText("cmd 2: go to bootloader\r\n"));
            output.restartsIntoBootloader = true;
            rxBuffer.clear();
            break;
        }
    }
    return output;
}

QByteArray SimulatedDevice::answer(uint8_t type, const QByteArray& payload, Received& received)
{
    switch (type) {
    case ReadParameterRequest:
        return readParameter(payload, received);
    case WriteParameterRequest:
        return writeParameter(payload, received);
    case CommandRequest:
        return runCommand(payload, received);
    case SettingsBlock:
        return applySettingsBlock(payload, received);
    case PasswordRequest:
        return checkPassword(payload, received);
    default:
        return {}; // device-to-PC types and unknown ones are not requests
    }
}

QByteArray SimulatedDevice::readParameter(const QByteArray& payload, Received& received)
{
    if (payload.size() < 6)
        return {};
    const uint16_t id = readLe16(payload.constData() + 4);
    received.value = id;
    QByteArray bytes = value(id);
    // An id the device does not hold (among them the link's end markers when
    // they reach the line) gets an empty value, which closes the request.
    if (wrongSizeId == id)
        bytes.append('\0');
    if (malformedAnswer && malformedAnswer->id == id &&
        (settingsWritten || !malformedAnswer->afterWrite) &&
        ++malformedReads % malformedAnswer->every == 0)
        return frame(ParameterValue, malformedValue(payload.left(4), id));
    QByteArray reply = payload.left(4);
    appendLe16(reply, id);
    reply.append(static_cast<char>(bytes.size()));
    reply.append(bytes);
    return frame(ParameterValue, reply);
}

QByteArray SimulatedDevice::malformedValue(const QByteArray& header, uint16_t id) const
{
    constexpr uint16_t UnheldId = 0x7FFF;
    uint16_t namedId = id;
    switch (malformedAnswer->kind) {
    case MalformedAnswer::Short:
        return header.left(3);
    case MalformedAnswer::UnknownId:
        namedId = UnheldId;
        break;
    case MalformedAnswer::OtherId:
        for (const SimulatedParameter& parameter : deviceProfile.parameters) {
            if (parameter.id != id && !parameter.initial.isEmpty()) {
                namedId = parameter.id;
                break;
            }
        }
        break;
    }
    const QByteArray bytes = namedId == UnheldId ? value(id) : value(namedId);
    QByteArray reply = header;
    appendLe16(reply, namedId);
    reply.append(static_cast<char>(bytes.size()));
    reply.append(bytes);
    return reply;
}

QByteArray SimulatedDevice::writeParameter(const QByteArray& payload, Received& received)
{
    if (payload.size() < 7)
        return {};
    const uint16_t id = readLe16(payload.constData() + 4);
    const int size = static_cast<uint8_t>(payload.at(6));
    received.value = id;
    const bool stored = payload.size() == 7 + size && setValue(id, payload.mid(7, size));
    QByteArray reply = payload.left(4);
    appendLe16(reply, id);
    reply.append(static_cast<char>(stored ? 0 : 1));
    return frame(WriteParameterAnswer, reply);
}

bool SimulatedDevice::setAlterOnWrite(uint16_t id, const QByteArray& alteredValue)
{
    if (value(id).size() != alteredValue.size() || alteredValue.isEmpty())
        return false;
    alterOnWrite = Record{id, alteredValue};
    return true;
}

QByteArray SimulatedDevice::runCommand(const QByteArray& payload, Received& received)
{
    if (payload.size() < 5)
        return {};
    const auto code = static_cast<uint8_t>(payload.at(4));
    received.value = code;
    runCommandEffect(code);
    return frame(CommandAnswer, payload.left(5));
}

void SimulatedDevice::runCommandEffect(uint8_t code)
{
    if (code == JoinCommand) {
        setValue(StateId::JoinState, QByteArray(1, '\1'));
    } else if (code == ResetReadingsCommand) {
        for (uint16_t id = StateId::PulseCount1; id <= StateId::PulseCount4; ++id)
            setValue(id, QByteArray(value(id).size(), '\0'));
    }
}

QByteArray SimulatedDevice::applySettingsBlock(const QByteArray& payload, Received& received)
{
    if (payload.size() < 8)
        return {};
    QVector<Record> records;
    const uint8_t status = settingsBlockStatus(payload, records);
    received.value = static_cast<uint32_t>(records.size());
    if (status == BlockApplied) {
        settingsWritten = true;
        for (const Record& record : records) {
            const bool altered = alterOnWrite && alterOnWrite->first == record.first;
            setValue(record.first, altered ? alterOnWrite->second : record.second);
        }
    }
    QByteArray reply = payload.left(4);
    reply.append(static_cast<char>(status));
    return frame(SettingsBlockAnswer, reply);
}

uint8_t SimulatedDevice::settingsBlockStatus(const QByteArray& payload,
                                             QVector<Record>& records) const
{
    const int innerLength = readLe16(payload.constData() + 4);
    if (innerLength < 2 || innerLength != payload.size() - 6)
        return BlockBadRecord;
    const QByteArray bytes = payload.mid(6, innerLength - 2);
    const bool complete = splitRecords(bytes, records);
    if (password && !unlocked)
        return BlockAccessDenied;
    if (CalcCrc16(bytes) != readLe16(payload.constData() + 4 + innerLength))
        return BlockBadChecksum;
    if (!complete)
        return BlockBadRecord;
    for (const Record& record : records) {
        const SimulatedParameter* parameter = deviceProfile.find(record.first);
        if (!parameter || parameter->initial.size() != record.second.size() ||
            !deviceProfile.carriesSetting(record.first))
            return BlockBadRecord;
    }
    return BlockApplied;
}

bool SimulatedDevice::splitRecords(const QByteArray& bytes, QVector<Record>& records)
{
    int at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 3)
            return false;
        const uint16_t id = readLe16(bytes.constData() + at);
        const int size = static_cast<uint8_t>(bytes.at(at + 2));
        if (bytes.size() - at - 3 < size)
            return false;
        records.append({id, bytes.mid(at + 3, size)});
        at += 3 + size;
    }
    return true;
}

QByteArray SimulatedDevice::checkPassword(const QByteArray& payload, Received& received)
{
    if (payload.size() < 6)
        return {};
    const uint16_t given = readLe16(payload.constData() + 4);
    received.value = given;
    uint8_t status = AccessGranted;
    if (wrongPasswords >= MaxPasswordAttempts) {
        status = AttemptsExceeded;
    } else if (!password || given == *password) {
        unlocked = true;
    } else {
        ++wrongPasswords;
        status = WrongPassword;
    }
    QByteArray reply = payload.left(4);
    reply.append(static_cast<char>(status));
    return frame(PasswordAnswer, reply);
}
