#pragma once

#include "tools/devsim/DeviceSimulator.h"
#include "tools/devsim/LineFaults.h"
#include "tools/devsim/SimulatedDevice.h"
#include "tools/devsim/SimulatorOptions.h"

#include <QString>
#include <memory>

class QTextStream;
class SimulatorLine;

// The device quelt-devsim plays for its options, built before any line
// exists (so a bad option is reported before a port is opened) and then put
// on a line: a pseudo-terminal in the program, an in-process line in tests.
class SimulatorRun
{
public:
    // Nothing, with the reason in *error, when the options name no model or
    // the altered write does not fit it.
    static std::unique_ptr<SimulatorRun> create(const SimulatorOptions& options, QString* error);

    // Starts the device on `line`, tracing to `trace`; both must outlive the run.
    void attach(SimulatorLine& line, QTextStream& trace);
    // Null until attached.
    DeviceSimulator* simulator() { return running.get(); }
    // What the user should know before the device runs (a bundle's left-out
    // values); empty when nothing.
    QString startNotice() const { return notice; }

private:
    SimulatorRun(const SimulatorOptions& options, const DeviceProfile& profile);

    SimulatorOptions options;
    SimulatedDevice device;
    LineFaults faults;
    std::unique_ptr<DeviceSimulator> running;
    QString notice;
};
