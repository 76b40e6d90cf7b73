// Feeds arbitrary bytes to the packet framer as reads from the serial port,
// with echo owed and an upload begun or not, and holds it to its account:
// every byte received is handed out in exactly one piece or still held, a
// packet is as long as its length field says, a line holds no line feed. The
// link's handling of what the framer hands out is the checksummed target's.
#include "link/core/LinkLog.h"
#include "link/core/PacketFormat.h"
#include "link/core/PacketFramer.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Kind = PacketFramer::PieceKind;

// Bytes of the file an echoing line still owes: mostly none, or a first chunk,
// a whole chunk, more than one read holds.
constexpr uint32_t EchoOwed[] = {0, 0, 0, 0, 3, 80, 256, 1000};

bool wellFormed(const PacketFramer::Piece& piece)
{
    using namespace PacketFormat;
    switch (piece.kind) {
    case Kind::Frame:
        return piece.bytes.size() == piece.size && piece.size >= FrameOverhead &&
               static_cast<uint8_t>(piece.bytes.at(0)) == SyncByte &&
               readLe16(piece.bytes.constData() + 1) + FrameOverhead == piece.size;
    case Kind::TextLine:
        return piece.bytes.size() + 1 == piece.size && !piece.bytes.contains('\n');
    default:
        return piece.bytes.isEmpty() && piece.size > 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const auto* bytes = reinterpret_cast<const char*>(data);
    // The trace is off; the masking that guards it is fed the same bytes here.
    LinkLog::maskSecrets(QByteArray::fromRawData(bytes, int(size)));
    // The first byte: the echo owed (bits 0-2) and whether the upload has begun (bit 3).
    PacketFramer framer;
    framer.expectEcho(EchoOwed[data[0] & 7]);
    if (data[0] & 8)
        framer.startUpload();
    // The second byte cuts the rest into reads of that many bytes.
    const size_t chunk = size_t(data[1]) + 1;
    long accounted = 0;
    for (size_t offset = 2; offset < size; offset += chunk) {
        framer.receive(
            QByteArray::fromRawData(bytes + offset, int(std::min(chunk, size - offset))));
        while (const std::optional<PacketFramer::Piece> piece = framer.next()) {
            if (!wellFormed(*piece))
                abort();
            accounted += piece->size;
        }
    }
    if (accounted + framer.held() != long(size - 2))
        abort();
    return 0;
}
