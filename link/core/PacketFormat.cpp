#include "link/core/PacketFormat.h"

#include <array>

namespace PacketFormat {
namespace {

constexpr std::array<uint16_t, 256> makeCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        uint16_t crc = static_cast<uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<uint16_t>(crc << 1);
        table[byte] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> crcTable = makeCrcTable();

} // namespace

uint16_t CalcCrc16(const uint8_t* data, uint16_t length)
{
    uint16_t crc = 0xFFFF;
    for (uint16_t i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ crcTable[((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

uint16_t CalcCrc16(const QByteArray& data)
{
    return CalcCrc16(reinterpret_cast<const uint8_t*>(data.constData()),
                     static_cast<uint16_t>(data.size()));
}

void appendLe16(QByteArray& out, uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void appendLe32(QByteArray& out, uint32_t value)
{
    appendLe16(out, static_cast<uint16_t>(value & 0xFFFF));
    appendLe16(out, static_cast<uint16_t>(value >> 16));
}

uint16_t readLe16(const char* at)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(at);
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t readLe32(const char* at)
{
    return readLe16(at) | (static_cast<uint32_t>(readLe16(at + 2)) << 16);
}

QByteArray frame(PacketType type, const QByteArray& payload)
{
    QByteArray packet;
    packet.reserve(payload.size() + FrameOverhead);
    packet.append(static_cast<char>(SyncByte));
    appendLe16(packet, static_cast<uint16_t>(payload.size()));
    packet.append(static_cast<char>(type));
    packet.append(payload);
    appendLe16(packet, CalcCrc16(packet));
    return packet;
}

QByteArray progressFrame(uint32_t done, uint32_t total, uint8_t state)
{
    QByteArray payload;
    appendLe32(payload, done);
    appendLe32(payload, total);
    payload.append(static_cast<char>(state));
    return frame(FirmwareUpdateState, payload);
}

} // namespace PacketFormat
