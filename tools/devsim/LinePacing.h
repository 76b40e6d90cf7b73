#pragma once

#include <chrono>

// A serial line's speed, played on a pseudo-terminal that has none: every byte
// takes 10 bit times (8N1) in each direction, and each direction is busy until
// its last byte is through. The device answers a request only once all of it
// has come in, so an answer starts no earlier than the end of what was
// received; it is written once it would have been sent. One wait per answer
// keeps the simulator's own wake-ups out of the line's time. Off (baud 0),
// nothing waits.
class LinePacing
{
public:
    explicit LinePacing(int baud = 0);

    bool enabled() const { return byteTime.count() > 0; }

    // `bytes` bytes reached us now: the line is busy until they have come in.
    void receive(int bytes);
    // Blocks until `bytes` bytes, sent after everything received so far, would
    // have left over the line.
    void send(int bytes);

private:
    using Clock = std::chrono::steady_clock;

    std::chrono::nanoseconds byteTime{0};
    Clock::time_point receiveFree;
    Clock::time_point sendFree;
};
