#include "tools/devsim/TestFirmwareMain.h"

#include "tools/devsim/PseudoTerminalPort.h"
#include "tools/devsim/StandardInputLines.h"
#include "tools/devsim/TerminationSignals.h"
#include "tools/devsim/TestFirmwareOptions.h"
#include "tools/devsim/TestFirmwareSimulator.h"

#include <QCoreApplication>
#include <QTextStream>

int runTestFirmware(const QStringList& arguments)
{
    QTextStream err(stderr);
    QString error;
    const std::optional<TestFirmwareOptions> options =
        TestFirmwareOptions::parse(arguments, &error);
    if (!options) {
        err << "quelt-devsim: " << error << '\n';
        return 2;
    }

    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested,
                     QCoreApplication::instance(), &QCoreApplication::quit);
    PseudoTerminalPort port;
    if (!port.open(&error)) {
        err << "quelt-devsim: " << error << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << port.slavePath() << Qt::endl;

    TestFirmwareDevice device(options->profile);
    TestFirmwareSimulator simulator(device, port, out, options->pieceGapMs);
    StandardInputLines input;
    QObject::connect(&input, &StandardInputLines::lineReceived, [&](const QString& text) {
        if (text.trimmed() == QLatin1String("quit"))
            QCoreApplication::quit();
        else
            err << "quelt-devsim: the test firmware takes only `quit`" << Qt::endl;
    });
    return QCoreApplication::exec();
}
