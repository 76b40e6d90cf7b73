#include "link/core/PacketFramer.h"

#include "link/core/PacketFormat.h"

namespace {

using Kind = PacketFramer::PieceKind;

const QByteArray BootloaderReadyLine = QByteArrayLiteral("bootloader ready to receive firmware\n");

// Bytes in front of any sync byte are held until a line feed ends them; a
// line that long is no device text, and holding more would grow without bound.
constexpr int MaxUnframedBytes = 4096;

// Our own requests come back on lines that echo them.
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

PacketFramer::Piece dropped(Kind kind, int size)
{
    return {kind, QByteArray(), size};
}

} // namespace

void PacketFramer::receive(const QByteArray& bytes)
{
    compact();
    buffer.append(bytes);
    cutting = false;
    if (skipEcho() || takeReadyLine())
        return;
    cutting = true;
}

std::optional<PacketFramer::Piece> PacketFramer::next()
{
    if (!pending.isEmpty())
        return pending.takeFirst();
    if (!cutting)
        return std::nullopt;
    std::optional<Piece> piece = cut();
    if (!piece)
        compact();
    return piece;
}

void PacketFramer::reset()
{
    buffer.clear();
    consumed = 0;
    pending.clear();
    cutting = false;
    echoOwed = 0;
}

bool PacketFramer::skipEcho()
{
    if (echoOwed > 0) {
        // The bootloader says it is ready until the file begins: a line it sent
        // just before the first chunk reached it arrives ahead of that chunk's
        // echo. Counted as echo, it would leave the echo's tail in front of the
        // progress report that asks for the next chunk, and the upload would
        // stall there.
        while (buffer.startsWith(BootloaderReadyLine)) {
            pending.append(dropped(Kind::RepeatedReadyLine, BootloaderReadyLine.size()));
            buffer.remove(0, BootloaderReadyLine.size());
        }
        // Only the start of a line so far: the next read tells it from the echo.
        if (BootloaderReadyLine.startsWith(buffer))
            return true;
    }
    const int skipped = int(qMin<uint32_t>(echoOwed, uint32_t(buffer.size())));
    if (skipped > 0) {
        pending.append(dropped(Kind::Echo, skipped));
        buffer.remove(0, skipped);
        echoOwed -= uint32_t(skipped);
    }
    return buffer.isEmpty();
}

bool PacketFramer::takeReadyLine()
{
    const int at = buffer.indexOf(BootloaderReadyLine);
    if (at < 0)
        return false;
    if (uploading) {
        // Sent before the file reached the bootloader: the upload goes on.
        pending.append(dropped(Kind::RepeatedReadyLine, BootloaderReadyLine.size()));
        buffer.remove(at, BootloaderReadyLine.size());
        return buffer.isEmpty();
    }
    // Whatever came before it is from the firmware that has gone.
    pending.append(dropped(Kind::ReadyLine, buffer.size()));
    buffer.clear();
    return true;
}

std::optional<PacketFramer::Piece> PacketFramer::cut()
{
    using namespace PacketFormat;
    while (consumed < buffer.size()) {
        const int left = buffer.size() - consumed;
        const char* at = buffer.constData() + consumed;
        if (static_cast<uint8_t>(*at) != SyncByte)
            return cutText();
        if (left < HeaderSize)
            return std::nullopt;
        const int length = readLe16(at + 1);
        if (length > PacketFormat::MaxPayloadLength) {
            // A false sync byte: skip to the next candidate instead of waiting
            // for a packet that cannot exist.
            const int nextSync = buffer.indexOf(static_cast<char>(SyncByte), consumed + 1);
            const int skipped = nextSync >= 0 ? nextSync - consumed : 1;
            consumed += skipped;
            return dropped(Kind::Resync, skipped);
        }
        const int total = length + FrameOverhead;
        if (total > left)
            return std::nullopt;
        const QByteArray packet = buffer.mid(consumed, total);
        consumed += total;
        if (isOwnPacketType(static_cast<uint8_t>(packet.at(3))))
            return dropped(Kind::Echo, total);
        return Piece{Kind::Frame, packet, total};
    }
    return std::nullopt;
}

std::optional<PacketFramer::Piece> PacketFramer::cutText()
{
    const int lineFeed = buffer.indexOf('\n', consumed);
    if (lineFeed >= 0) {
        const int size = lineFeed + 1 - consumed;
        Piece line{Kind::TextLine, buffer.mid(consumed, size - 1), size};
        consumed += size;
        return line;
    }
    const int left = buffer.size() - consumed;
    if (left > MaxUnframedBytes) {
        buffer.clear();
        consumed = 0;
        return dropped(Kind::Overflow, left);
    }
    return std::nullopt;
}

void PacketFramer::compact()
{
    buffer.remove(0, consumed);
    consumed = 0;
}
