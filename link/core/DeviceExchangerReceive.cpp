// Receive side of DeviceExchanger: cutting packets out of the byte stream.
#include "link/core/DeviceExchanger.h"
#include "link/core/LinkLog.h"
#include "link/core/PacketFormat.h"

#include <QIODevice>
#include <QTimer>

namespace {

// The largest length field whose frame still fits the 16-bit total the device
// side works with; anything above cannot be a real packet.
constexpr int MaxPayloadLength = 0xFFFF - PacketFormat::FrameOverhead;

// Bytes in front of any sync byte are held until a line feed ends them; a
// line that long is no device text, and holding more would grow without bound.
constexpr int MaxUnframedBytes = 4096;

bool isOwnPacketType(uint8_t type)
{
    switch (type) {
    case 0:
    case PacketFormat::CommandRequest:
    case PacketFormat::WriteParameterRequest:
    case PacketFormat::ReadParameterRequest:
    case PacketFormat::SettingsBlock:
    case PacketFormat::PasswordRequest:
        return true;
    default:
        return false;
    }
}

uint8_t byteAt(const QByteArray& bytes, int index)
{
    return static_cast<uint8_t>(bytes.at(index));
}

} // namespace

void DeviceExchanger::ParseData()
{
    ReceiveBytes(devicePort->io()->readAll());
}

void DeviceExchanger::ReceiveBytes(const QByteArray& bytes)
{
    rxBuffer.append(bytes);
    if (SkipEcho() || TakeBootloaderReadyLine())
        return;
    ParseBuffer();
}

bool DeviceExchanger::SkipEcho()
{
    if (echoSkip > 0 && DropReadyLinesAheadOfEcho())
        return true;
    const int skipped = int(qMin<uint32_t>(echoSkip, uint32_t(rxBuffer.size())));
    rxBuffer.remove(0, skipped);
    echoSkip -= uint32_t(skipped);
    return rxBuffer.isEmpty();
}

void DeviceExchanger::ParseBuffer()
{
    using namespace PacketFormat;
    while (!rxBuffer.isEmpty()) {
        if (byteAt(rxBuffer, 0) != SyncByte) {
            if (DropTextLine())
                continue;
            return;
        }
        if (rxBuffer.size() < HeaderSize)
            return;
        const int length = readLe16(rxBuffer.constData() + 1);
        if (length > MaxPayloadLength) {
            // A false sync byte: skip to the next candidate instead of waiting
            // for a packet that cannot exist.
            const int next = rxBuffer.indexOf(static_cast<char>(SyncByte), 1);
            qCDebug(linkLog) << "Packet length error, resync";
            rxBuffer.remove(0, next > 0 ? next : 1);
            continue;
        }
        const int total = length + FrameOverhead;
        if (total > rxBuffer.size())
            return;
        const QByteArray packet = rxBuffer.left(total);
        rxBuffer.remove(0, total);
        // Our own requests come back on lines that echo them.
        if (!isOwnPacketType(byteAt(packet, 3)))
            DispatchPacket(packet);
    }
}

bool DeviceExchanger::DropTextLine()
{
    const int lineFeed = rxBuffer.indexOf('\n');
    if (lineFeed >= 0) {
        qCDebug(linkLog).noquote().nospace()
            << QString::fromLatin1(LinkLog::maskSecrets(rxBuffer.left(lineFeed))) << ": DELETED";
        rxBuffer.remove(0, lineFeed + 1);
        return true;
    }
    if (rxBuffer.size() > MaxUnframedBytes) {
        qCDebug(linkLog) << "Receive buffer overflow," << rxBuffer.size()
                         << "bytes without a line end dropped";
        rxBuffer.clear();
    }
    return false;
}

void DeviceExchanger::DispatchPacket(const QByteArray& packet)
{
    const uint8_t type = byteAt(packet, 3);
    // On a checksum failure the head is sent again below, once: a second,
    // immediate copy would make the device answer twice and, for a password,
    // count the attempt twice.
    ParsePacket(packet);
    if (type != PacketFormat::DebugText)
        SendQueueHead();
    if (requestQueue.isEmpty())
        commandTimer->stop();
    retryCount = 0;
}

bool DeviceExchanger::ParsePacket(QByteArray PortData)
{
    using namespace PacketFormat;
    // The parser hands over whole frames; anything else cannot be checked.
    const uint16_t length =
        PortData.size() >= HeaderSize ? readLe16(PortData.constData() + 1) : uint16_t{0};
    if (PortData.size() < FrameOverhead || length > MaxPayloadLength ||
        PortData.size() < length + FrameOverhead) {
        qCDebug(linkLog) << "Packet recv, crc bad!";
        return false;
    }
    if (byteAt(PortData, 0) != SyncByte)
        qCDebug(linkLog) << "Sync byte error";
    const uint16_t checksum = readLe16(PortData.constData() + HeaderSize + length);
    if (DeviceExchanger::CalcCrc16(reinterpret_cast<const uint8_t*>(PortData.constData()),
                                   static_cast<uint16_t>(HeaderSize + length)) != checksum) {
        qCDebug(linkLog) << "Packet recv, crc bad!";
        // The bytes as text, up to the first zero byte or the end of the packet.
        qCDebug(linkLog).noquote()
            << QString::fromLatin1(LinkLog::maskSecrets(PortData).constData());
        return false;
    }
    const QByteArray packet = PortData.left(HeaderSize + length + ChecksumSize);
    switch (byteAt(packet, 3)) {
    case CommandAnswer:
        HandleCommandAnswer();
        break;
    case WriteParameterAnswer:
        HandleWriteParameterAnswer();
        break;
    case ParameterValue:
        HandleParameterValue(packet);
        break;
    case DebugText:
        HandleDebugText(packet);
        break;
    case FirmwareUpdateState:
        HandleFirmwareProgress(packet);
        break;
    case SettingsBlockAnswer:
        HandleSettingsBlockAnswer(packet);
        break;
    case PasswordAnswer:
        HandlePasswordAnswer(packet);
        break;
    default:
        RemoveHead();
        qCDebug(linkLog) << "Unknown packet received" << byteAt(packet, 3);
        break;
    }
    return true;
}
