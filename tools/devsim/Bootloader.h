#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QVector>
#include <optional>

// What the simulated bootloader is asked to do wrong.
struct BootloaderOptions
{
    enum Outcome
    {
        Succeed,
        Fail,        // state 2 once the file is in
        CorruptFlash // state 3 once the file is in
    };
    std::optional<int> firmwareSize; // the file size it expects (--fw-size)
    Outcome outcome = Succeed;
    std::optional<int> stallAfter; // goes quiet after this many bytes (--fw-stall)
};

// The protocol side of the device's bootloader: takes the firmware bytes and
// answers with progress packets (FirmwareUpdateState). On an echoing line it
// takes the file in chunks, 80 bytes and then 256 at a time, and asks for each
// next chunk with a progress packet; elsewhere the whole file comes at once and
// progress is reported every kilobyte. It learns the file's size from its
// options; without one it reports a total of 0 and takes a quiet line as the
// end of the file.
class Bootloader
{
public:
    static constexpr int FirstChunk = 80;
    static constexpr int Chunk = 256;
    static constexpr int ReportEvery = 1024;

    Bootloader(const BootloaderOptions& options, bool chunked);

    static QByteArray readyLine()
    {
        return QByteArrayLiteral("bootloader ready to receive firmware\n");
    }

    struct Output
    {
        QVector<QByteArray> progress; // packets to send, in order
        QByteArray outcome;           // the final state packet, once the file is in
    };

    Output receive(const QByteArray& bytes);
    // The line has been quiet for a while: a file of unknown size has ended.
    Output lineQuiet();

    bool stalled() const { return isStalled; }
    bool finished() const { return isFinished; }
    bool started() const { return done > 0; }
    int received() const { return done; }
    QByteArray checksum() { return hash.result().toHex(); }

private:
    QByteArray progressPacket(uint8_t state) const;
    Output finish();
    int nextChunkEnd() const;

    BootloaderOptions options;
    bool chunked;
    int done = 0;
    int reported = 0;
    bool isStalled = false;
    bool isFinished = false;
    QCryptographicHash hash{QCryptographicHash::Sha256};
};
