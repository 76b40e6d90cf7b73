#pragma once

#include "link/core/DevicePort.h"
#include "tests/support/DevsimTrace.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdint>
#include <memory>

class DeviceSimulator;
class InProcessLine;
class SimulatorRun;

// The device quelt-devsim plays, run in the test's own process on an
// InProcessLine: the same arguments and the same trace lines as DevsimProcess,
// with no pseudo-terminal and no process to start.
class InProcessDevsim
{
public:
    using Trace = DevsimTrace::Trace;

    explicit InProcessDevsim(const QStringList& arguments);
    ~InProcessDevsim();
    InProcessDevsim(const InProcessDevsim&) = delete;
    InProcessDevsim& operator=(const InProcessDevsim&) = delete;

    bool started() const { return simulator() != nullptr; }
    // What the link opens to reach the device, and the port that opens it.
    QString portName() const;
    static std::unique_ptr<DevicePort> makePort();
    DeviceSimulator* simulator() const;

    // Ends the simulator at once, as a device pulled from the port.
    void kill();

    QList<Trace> received(int type = -1);
    bool waitForReceived(int count, int type = -1, int timeoutMs = 5000);
    QByteArray storedValue(uint16_t id) const;
    QStringList takeLines();

private:
    void collect();

    QString printed;
    QTextStream trace{&printed};
    int collected = 0; // characters of `printed` already taken as lines
    DevsimTrace traces;
    std::unique_ptr<InProcessLine> line;
    std::unique_ptr<SimulatorRun> run;
};
