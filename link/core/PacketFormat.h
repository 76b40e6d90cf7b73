#pragma once

#include <QByteArray>
#include <cstdint>

// Byte layout shared by both ends of the serial link: the configurator's
// DeviceExchanger and the device simulator build and cut packets with these.
namespace PacketFormat {

constexpr uint8_t SyncByte = 0xAA;
constexpr int HeaderSize = 4;   // sync, u16 payload length, type
constexpr int ChecksumSize = 2; // CRC-16 of header and payload, little-endian
constexpr int FrameOverhead = HeaderSize + ChecksumSize;
// The largest length field whose frame still fits the 16-bit total the device
// side works with; anything above cannot be a real packet.
constexpr int MaxPayloadLength = 0xFFFF - FrameOverhead;

enum PacketType : uint8_t
{
    CommandRequest = 2,
    CommandAnswer = 3,
    WriteParameterRequest = 4,
    WriteParameterAnswer = 5,
    ReadParameterRequest = 6,
    ParameterValue = 7,
    DebugText = 8,
    FirmwareUpdateState = 9,
    SettingsBlock = 10,
    SettingsBlockAnswer = 11,
    PasswordRequest = 12,
    PasswordAnswer = 13,
};

// Status byte of a PasswordAnswer.
enum PasswordAnswerCode : uint8_t
{
    FunctionNotSupported = 18,
    AccessGranted = 52,
    WrongPassword = 53,
    AttemptsExceeded = 54,
};

// CRC-16/CCITT-FALSE: poly 0x1021, init 0xFFFF, no reflection, no final XOR.
uint16_t CalcCrc16(const uint8_t* data, uint16_t length);
uint16_t CalcCrc16(const QByteArray& data);

void appendLe16(QByteArray& out, uint16_t value);
void appendLe32(QByteArray& out, uint32_t value);
uint16_t readLe16(const char* at);
uint32_t readLe32(const char* at);

// Header, payload and checksum of one packet.
QByteArray frame(PacketType type, const QByteArray& payload);

// A bootloader's progress report: bytes received, file size, state.
QByteArray progressFrame(uint32_t done, uint32_t total, uint8_t state);

} // namespace PacketFormat
