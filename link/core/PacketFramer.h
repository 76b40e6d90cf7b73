#pragma once

#include <QByteArray>
#include <QVector>
#include <cstdint>
#include <optional>

// Cuts the bytes a device sends into the pieces they are: packets, text lines,
// the bootloader's ready line and bytes that belong to nothing (the echo of
// what was written, a false sync byte, a line that never ends). It knows no
// port, no timer and no request, so every framing case can be shown to it as
// bytes; the link asks it for one piece at a time and acts on each before the
// next, as a piece may end the connection and with it everything still held.
class PacketFramer
{
public:
    enum class PieceKind
    {
        Frame,             // a whole packet; its checksum is the reader's to check
        TextLine,          // text in front of any sync byte, without its line feed
        ReadyLine,         // the bootloader waits for a file; everything held went with it
        RepeatedReadyLine, // the same line once the file has begun: dropped
        Echo,              // bytes an echoing line returned: the file, or one of our requests
        Resync,            // a sync byte whose length no packet can have: skipped
        Overflow,          // more bytes without a line end than any device text: dropped
    };

    struct Piece
    {
        PieceKind kind;
        QByteArray bytes; // the packet or the line; empty for the other kinds
        int size;         // how many received bytes the piece accounts for
    };

    // Every read from the port, in order. The echo still owed and the ready line
    // are looked for at the start of each read, as they arrive.
    void receive(const QByteArray& bytes);
    // The next piece of what was received, or nothing until more arrives.
    std::optional<Piece> next();

    // Bytes just written to an echoing line that will come back ahead of any answer.
    void expectEcho(uint32_t count) { echoOwed += count; }
    // From now on a ready line is one the bootloader sent before the file reached it.
    void startUpload() { uploading = true; }
    void endUpload() { uploading = false; }
    bool uploadStarted() const { return uploading; }
    // A new line or a restarted device: nothing received, owed or pending is
    // kept. Whether the upload has begun stays for the link to end.
    void reset();

    // Received bytes no piece has accounted for yet.
    int held() const { return buffer.size() - consumed; }

private:
    bool skipEcho();
    bool takeReadyLine();
    std::optional<Piece> cut();
    std::optional<Piece> cutText();
    void compact();

    QByteArray buffer;
    int consumed = 0; // bytes at the front of the buffer already handed out
    // Pieces found at the start of a read, handed out before any cut.
    QVector<Piece> pending;
    // Whether this read goes on to be cut into packets and lines.
    bool cutting = false;
    // Wider than the device's counter, so that a lost echo cannot wrap it.
    uint32_t echoOwed = 0;
    bool uploading = false;
};
