#pragma once

#include <QByteArray>
#include <QVector>

// Misbehaviour of the line between device and configurator, applied to each
// answer the device sends: delays, lost and damaged answers, answers cut into
// pieces, and text chatter between packets.
struct LineFaultOptions
{
    bool silent = false;
    int dropEvery = 0;    // every Nth answer is lost (0: none)
    int corruptEvery = 0; // every Nth answer arrives with a bad checksum (0: none)
    bool split = false;
    int latencyMs = 0;
    bool noise = false;
};

// A piece of output and how long to wait before writing it.
struct TimedChunk
{
    int delayMs = 0;
    QByteArray bytes;
};

class LineFaults
{
public:
    static constexpr int SplitGapMs = 15;
    static constexpr int NoiseGapMs = 30;

    explicit LineFaults(const LineFaultOptions& initial) : options(initial) {}

    void setSilent(bool silent) { options.silent = silent; }
    bool silent() const { return options.silent; }

    // The pieces to write for one answer packet, in order.
    QVector<TimedChunk> shape(const QByteArray& packet);

private:
    LineFaultOptions options;
    int answers = 0;
    int noiseLines = 0;
};
