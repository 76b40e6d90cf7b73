#include "tools/devsim/LineFaults.h"

namespace {

bool isNth(int count, int every)
{
    return every > 0 && count % every == 0;
}

} // namespace

QVector<TimedChunk> LineFaults::shape(const QByteArray& packet)
{
    if (options.silent)
        return {};
    ++answers;
    if (isNth(answers, options.dropEvery))
        return {};
    QByteArray bytes = packet;
    if (isNth(answers, options.corruptEvery) && !bytes.isEmpty()) {
        // Damage the checksum itself: the frame still parses, only the check fails.
        bytes[bytes.size() - 1] = static_cast<char>(bytes.back() ^ 0x5A);
    }
    QVector<TimedChunk> chunks;
    int delay = options.latencyMs;
    if (options.noise) {
        chunks.append(
            {delay, QByteArray("sensor poll ") + QByteArray::number(++noiseLines) + " ok\n"});
        delay = NoiseGapMs;
    }
    if (!options.split || bytes.size() < 3) {
        chunks.append({delay, bytes});
        return chunks;
    }
    const int third = bytes.size() / 3;
    chunks.append({delay, bytes.left(third)});
    chunks.append({SplitGapMs, bytes.mid(third, third)});
    chunks.append({SplitGapMs, bytes.mid(2 * third)});
    return chunks;
}
