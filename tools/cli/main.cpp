#include "CliCommand.h"
#include "QrCommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include <iterator>

namespace {

// Sub-commands register here, one line each.
const CliCommand commands[] = {
    {"help", "help", nullptr},
    {"qr", QrUsage, runQrCommand},
};

int printUsage(QTextStream& out)
{
    out << "usage: quelt-cli COMMAND [ARGS]\n";
    for (const CliCommand& command : commands)
        out << "  " << command.usage << '\n';
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return printUsage(err);
    const QString name = args.takeFirst();
    for (const CliCommand& command : commands) {
        if (name == QLatin1String(command.name) && command.run)
            return command.run(args);
    }
    return printUsage(err);
}
