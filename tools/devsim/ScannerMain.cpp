#include "tools/devsim/ScannerMain.h"

#include "tools/devsim/PseudoTerminalPort.h"
#include "tools/devsim/StandardInputLines.h"
#include "tools/devsim/TerminationSignals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

bool scannerRequested(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--scanner"));
}

int runScanner(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a hand-held serial scanner on a pseudo-terminal: prints the port's path, then "
        "sends each line of standard input as one scan, ended by CR LF as scanners do."));
    parser.addHelpOption();
    const QCommandLineOption scanner(QStringLiteral("scanner"),
                                     QStringLiteral("Play a serial label scanner."));
    parser.addOption(scanner);
    parser.process(arguments);

    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested,
                     QCoreApplication::instance(), &QCoreApplication::quit);
    PseudoTerminalPort port;
    QString error;
    if (!port.open(&error)) {
        QTextStream(stderr) << "quelt-devsim: " << error << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << port.slavePath() << Qt::endl;
    StandardInputLines input;
    QObject::connect(&input, &StandardInputLines::lineReceived, &port, [&](const QString& text) {
        if (text == QLatin1String("quit")) {
            QCoreApplication::quit();
            return;
        }
        port.write(text.toUtf8() + "\r\n");
        out << "scanned " << text << Qt::endl;
    });
    return QCoreApplication::exec();
}
