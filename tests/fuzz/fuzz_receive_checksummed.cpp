// The receive parser behind its checksum: the input describes packets, which
// the harness frames with a correct checksum, so that mutations reach the
// answer handlers (values, settings and password status, firmware progress and
// its end states) instead of dying at the checksum test.
//
// Input: scenario byte, read-size byte, then records of a kind byte and a
// length byte followed by that many bytes:
//   kind 0..127  a packet of that type with the bytes as its payload
//   kind 254     the bootloader's ready line (no bytes follow)
//   kind 255     the bytes as they are (text, noise, broken frames)
//   other kinds  a packet of type kind - 128 whose checksum is left wrong
#include "link/core/PacketFormat.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/LinkFuzzing.h"

namespace {

constexpr uint8_t ReadyLineKind = 254;
constexpr uint8_t RawKind = 255;

QByteArray streamOf(const uint8_t* data, size_t size)
{
    QByteArray stream;
    size_t at = 0;
    while (at < size) {
        const uint8_t kind = data[at++];
        if (kind == ReadyLineKind) {
            stream += QByteArrayLiteral("bootloader ready to receive firmware\n");
            continue;
        }
        if (at >= size)
            break;
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        ++at;
        const QByteArray bytes = FuzzSupport::bytes(data + at, length);
        at += length;
        if (kind == RawKind) {
            stream += bytes;
            continue;
        }
        QByteArray packet =
            PacketFormat::frame(static_cast<PacketFormat::PacketType>(kind & 0x7F), bytes);
        if (kind & 0x80)
            packet[packet.size() - 1] = char(packet.at(packet.size() - 1) ^ 0x01);
        stream += packet;
    }
    return stream;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    LinkFuzzing::FuzzedExchanger& link = LinkFuzzing::prepare(data[0]);
    LinkFuzzing::receiveInReads(link, streamOf(data + 2, size - 2), size_t(data[1]) + 1);
    return 0;
}
