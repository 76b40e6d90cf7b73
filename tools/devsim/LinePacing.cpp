#include "tools/devsim/LinePacing.h"

#include <algorithm>
#include <thread>

namespace {

constexpr long long BitsPerByte = 10; // start bit, 8 data bits, stop bit
constexpr long long NanosecondsPerSecond = 1000000000;

} // namespace

LinePacing::LinePacing(int baud)
    : byteTime(baud > 0 ? BitsPerByte * NanosecondsPerSecond / baud : 0)
{
}

void LinePacing::receive(int bytes)
{
    if (enabled() && bytes > 0)
        receiveFree = std::max(receiveFree, Clock::now()) + byteTime * bytes;
}

void LinePacing::send(int bytes)
{
    if (!enabled() || bytes <= 0)
        return;
    sendFree = std::max({sendFree, receiveFree, Clock::now()}) + byteTime * bytes;
    // The simulator plays one device: blocking it while its line is busy is
    // what the device's own UART would do, and a sleep keeps sub-millisecond times.
    std::this_thread::sleep_until(sendFree);
}
