#include "tools/devsim/Bootloader.h"

#include "link/core/PacketFormat.h"

using namespace PacketFormat;

namespace {

enum State : uint8_t
{
    InProgress = 0,
    Done = 1,
    Failed = 2,
    FlashCorrupted = 3,
};

} // namespace

Bootloader::Bootloader(const BootloaderOptions& bootloaderOptions, bool chunkedFile)
    : options(bootloaderOptions), chunked(chunkedFile)
{
}

QByteArray Bootloader::progressPacket(uint8_t state) const
{
    return progressFrame(uint32_t(done), uint32_t(options.firmwareSize.value_or(0)), state);
}

int Bootloader::nextChunkEnd() const
{
    const int end =
        done < FirstChunk ? FirstChunk : ((done - FirstChunk) / Chunk + 1) * Chunk + FirstChunk;
    return options.firmwareSize ? qMin(end, *options.firmwareSize) : end;
}

Bootloader::Output Bootloader::receive(const QByteArray& bytes)
{
    Output output;
    if (isStalled || isFinished)
        return output;
    QByteArray taken = bytes;
    const bool stallsNow = options.stallAfter && done + taken.size() >= *options.stallAfter;
    if (stallsNow)
        taken.truncate(*options.stallAfter - done);
    if (options.firmwareSize)
        taken.truncate(qMax(0, *options.firmwareSize - done));
    for (int at = 0; at < taken.size();) {
        // Cut at every point where a report is due.
        const int boundary = chunked ? nextChunkEnd() : (done / ReportEvery + 1) * ReportEvery;
        const int count = qMin(taken.size() - at, boundary - done);
        hash.addData(taken.mid(at, count));
        done += count;
        at += count;
        if (done == boundary) {
            output.progress.append(progressPacket(InProgress));
            reported = done;
        }
    }
    if (stallsNow) {
        isStalled = true;
        return output;
    }
    if (options.firmwareSize && done == *options.firmwareSize) {
        const Output end = finish();
        output.progress += end.progress;
        output.outcome = end.outcome;
    }
    return output;
}

Bootloader::Output Bootloader::lineQuiet()
{
    if (isStalled || isFinished || done == 0 || options.firmwareSize)
        return {};
    return finish();
}

Bootloader::Output Bootloader::finish()
{
    Output output;
    isFinished = true;
    // A file that ends between two reports gets one for its end.
    if (reported != done)
        output.progress.append(progressPacket(InProgress));
    switch (options.outcome) {
    case BootloaderOptions::Succeed:
        output.outcome = progressPacket(Done);
        break;
    case BootloaderOptions::Fail:
        output.outcome = progressPacket(Failed);
        break;
    case BootloaderOptions::CorruptFlash:
        output.outcome = progressPacket(FlashCorrupted);
        break;
    }
    return output;
}
