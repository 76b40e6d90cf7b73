#include "tools/devsim/LinePacing.h"

#include <algorithm>
#include <sys/prctl.h>
#include <thread>

namespace {

constexpr long long BitsPerByte = 10; // start bit, 8 data bits, stop bit
constexpr long long NanosecondsPerSecond = 1000000000;

} // namespace

LinePacing::LinePacing(int baud)
    : byteTime(baud > 0 ? BitsPerByte * NanosecondsPerSecond / baud : 0)
{
    // The kernel may wake a sleeper up to 50 us late by default, which on a
    // fast line is a third of a short answer's own time: the played line
    // would run slower than the one it plays.
    if (enabled())
        prctl(PR_SET_TIMERSLACK, 1UL);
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
