#pragma once

#include <chrono>

// A serial line's speed, played on a pseudo-terminal that has none: every byte
// takes 10 bit times (8N1) in each direction. Received bytes are taken in only
// once they would have arrived, and output is written once it would have been
// sent; each direction is busy until its last byte is through. Off (baud 0),
// nothing waits.
class LinePacing
{
public:
    explicit LinePacing(int baud = 0);

    bool enabled() const { return byteTime.count() > 0; }

    // Blocks until `bytes` bytes that reached us now have come in over the line.
    void receive(int bytes);
    // Blocks until `bytes` bytes written now would have left over the line.
    void send(int bytes);

private:
    using Clock = std::chrono::steady_clock;
    void pace(Clock::time_point& lineFree, int bytes) const;

    std::chrono::nanoseconds byteTime{0};
    Clock::time_point receiveFree;
    Clock::time_point sendFree;
};
