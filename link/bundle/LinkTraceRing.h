#pragma once

#include <QStringList>

// The last lines of the link's trace (the quelt.link category) in this process,
// kept for a support bundle. The message handler installed before it still
// gets every message, so the trace goes wherever it went before.
namespace LinkTraceRing {

constexpr int Capacity = 1000;

// Keeps the trace from now on (once per process; later calls do nothing).
void start(int capacity = Capacity);

// Oldest first, each line with what a bundle leaves out masked.
QStringList lines();

} // namespace LinkTraceRing
