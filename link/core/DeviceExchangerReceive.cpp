// Receive side of DeviceExchanger: cutting packets out of the byte stream.
#include "link/core/DeviceExchanger.h"
#include "link/core/LinkLog.h"
#include "link/core/PacketFormat.h"

#include <QIODevice>
#include <QTimer>

namespace {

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
    // One piece at a time: acting on one may end the connection, and the
    // pieces still held with it.
    framer.receive(bytes);
    while (const std::optional<PacketFramer::Piece> piece = framer.next())
        TakePiece(*piece);
}

void DeviceExchanger::TakePiece(const PacketFramer::Piece& piece)
{
    using Kind = PacketFramer::PieceKind;
    switch (piece.kind) {
    case Kind::Frame:
        DispatchPacket(piece.bytes);
        return;
    case Kind::TextLine:
        qCDebug(linkLog).noquote().nospace()
            << QString::fromLatin1(LinkLog::maskSecrets(piece.bytes)) << ": DELETED";
        return;
    case Kind::ReadyLine:
        TakeBootloaderReadyLine();
        return;
    case Kind::RepeatedReadyLine:
        qCDebug(linkLog) << "Bootloader ready line repeated";
        return;
    case Kind::Resync:
        qCDebug(linkLog) << "Packet length error, resync";
        return;
    case Kind::Overflow:
        qCDebug(linkLog) << "Receive buffer overflow," << piece.size
                         << "bytes without a line end dropped";
        return;
    case Kind::Echo:
        return;
    }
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
