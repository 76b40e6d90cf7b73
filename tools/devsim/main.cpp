#include "tools/devsim/ControlLine.h"
#include "tools/devsim/DeviceSimulator.h"
#include "tools/devsim/PseudoTerminalPort.h"
#include "tools/devsim/ScannerMain.h"
#include "tools/devsim/SimulatorOptions.h"
#include "tools/devsim/SimulatorRun.h"
#include "tools/devsim/StandardInputLines.h"
#include "tools/devsim/TerminationSignals.h"
#include "tools/devsim/TestFirmwareMain.h"
#include "tools/devsim/TestFirmwareOptions.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quelt-devsim"));
    if (TestFirmwareOptions::requested(app.arguments()))
        return runTestFirmware(app.arguments());
    if (scannerRequested(app.arguments()))
        return runScanner(app.arguments());
    QTextStream err(stderr);
    QString error;
    const std::optional<SimulatorOptions> options =
        SimulatorOptions::parse(app.arguments(), &error);
    std::unique_ptr<SimulatorRun> run;
    if (options)
        run = SimulatorRun::create(*options, &error);
    if (!run) {
        err << "quelt-devsim: " << error << '\n';
        return 2;
    }

    if (!run->startNotice().isEmpty())
        err << "quelt-devsim: " << run->startNotice() << Qt::endl;

    // Before the port line: whoever reads it may stop the simulator at once.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app,
                     &QCoreApplication::quit);
    PseudoTerminalPort port;
    if (!port.open(&error)) {
        err << "quelt-devsim: " << error << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << port.slavePath() << Qt::endl;

    run->attach(port, out);
    DeviceSimulator& simulator = *run->simulator();
    StandardInputLines input;
    QObject::connect(&input, &StandardInputLines::lineReceived, &app, [&](const QString& text) {
        const ControlLine control = ControlLine::parse(text);
        switch (control.kind) {
        case ControlLine::SilentOn:
        case ControlLine::SilentOff:
            simulator.setSilent(control.kind == ControlLine::SilentOn);
            break;
        case ControlLine::SetValue:
            if (!simulator.setValue(control.id, control.bytes))
                err << "set: parameter " << control.id << " is unknown or takes another size"
                    << Qt::endl;
            break;
        case ControlLine::GetValue:
            // What the device holds, seen without the line: a test's independent check.
            out << "value " << control.id << ' ' << simulator.value(control.id).toHex().toUpper()
                << Qt::endl;
            break;
        case ControlLine::Debug:
            simulator.sendDebugText(control.text);
            break;
        case ControlLine::Quit:
            QCoreApplication::quit();
            break;
        case ControlLine::Invalid:
            err << control.error << Qt::endl;
            break;
        }
    });
    return app.exec();
}
