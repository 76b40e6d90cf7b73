#pragma once

#include "link/core/DevicePort.h"
#include "tests/support/DevsimTrace.h"
#include "tests/support/PluggedName.h"

#include <QProcess>
#include <QStringList>
#include <cstdint>
#include <memory>

// One quelt-devsim run: the simulated device on its own pseudo-terminal, with
// the packets it receives reported line by line on its standard output.
class DevsimProcess
{
public:
    using Trace = DevsimTrace::Trace;

    explicit DevsimProcess(const QStringList& arguments);
    ~DevsimProcess();
    DevsimProcess(const DevsimProcess&) = delete;
    DevsimProcess& operator=(const DevsimProcess&) = delete;

    bool started() const { return !path.isEmpty(); }
    QString slavePath() const { return path; }
    // The device as a plugged USB port is named: what a port list shows and
    // what the link opens to reach it.
    QString portName() const { return plugged ? plugged->path() : path; }
    static std::unique_ptr<DevicePort> makePort();

    void control(const QByteArray& line); // e.g. "silent on", "set 1019 32"
    // Ends the simulator at once, as a device pulled from the port.
    void kill();

    // The "rx TYPE VALUE" lines so far, optionally only those of one packet type.
    QList<Trace> received(int type = -1);
    bool waitForReceived(int count, int type = -1, int timeoutMs = 5000);

    // The value the simulated device holds for the id (the "get" control line);
    // empty for an unknown id or when the simulator does not answer.
    QByteArray storedValue(uint16_t id);

    // Every line printed since the last call ("rx ...", "echo N").
    QStringList takeLines();

private:
    void collect();

    QProcess process;
    QString path;
    std::unique_ptr<PluggedName> plugged;
    DevsimTrace traces;
};
