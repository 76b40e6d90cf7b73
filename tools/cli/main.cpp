#include "params/core/DeviceCatalogue.h"
#include "production/line/KeysFile.h"
#include "tools/cli/BundleCommand.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/DeviceCommands.h"
#include "tools/cli/FirmwareCommand.h"
#include "tools/cli/FleetCommand.h"
#include "tools/cli/KeysCommand.h"
#include "tools/cli/LabelCommand.h"
#include "tools/cli/LedgerCommand.h"
#include "tools/cli/ProductionCommand.h"
#include "tools/cli/QrCommand.h"
#include "tools/cli/SettingsCommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <QVector>
#include <algorithm>
#include <memory>

namespace {

int printHelp(const QStringList& args);

// Sub-commands register here, one line each.
const CliCommand commands[] = {
    {"ports", "ports                      list serial ports (JSON)", DeviceCommands::ports},
    {"identify", "identify                   find the device and report what it is (JSON)",
     DeviceCommands::identify},
    {"settings", SettingsCommands::SettingsUsage, SettingsCommands::settings},
    {"history", SettingsCommands::HistoryUsage, SettingsCommands::history},
    {"bundle", BundleCommand::Usage, BundleCommand::run},
    {"state",
     "state [--with-keys --output FILE]\n"
     "                             read the device's state values (JSON) but its AppKey\n"
     "                             and session keys (1003, 1005, 1006); with --with-keys\n"
     "                             those too, only into FILE (owner-only)",
     DeviceCommands::state},
    {"command", "command CODE               send a service command (decimal code)",
     DeviceCommands::command},
    {"password",
     "password HEX|-             send the device password (- reads it from standard input)",
     DeviceCommands::password},
    {"firmware", FirmwareUsage, runFirmwareCommand},
    {"qr", QrUsage, runQrCommand},
    {"label", LabelUsage, LabelCommand::run},
    {"production", ProductionCommand::Usage, ProductionCommand::run},
    {"ledger", LedgerCommand::Usage, LedgerCommand::run},
    {"keys", KeysUsage, runKeysCommand},
    {"fleet", FleetCommand::Usage, FleetCommand::run},
    {"help", "help [keys-file]           this text, or the layout of a keys file", printHelp},
};

const char* const optionsHelp =
    "options:\n"
    "  --port NAME        port name or path (default: search by USB ids and\n"
    "                     QUELT_SIMULATED_PORTS)\n"
    "  --model CODE       the model expected; needed for 16, 28 and 50, which are\n"
    "                     opened by name at their own speed (default 1)\n"
    "  --timeout SECONDS  give up a step (search, read, write) that takes longer,\n"
    "                     1 to 3600 (default 120; the link itself gives up after\n"
    "                     12 s of silence)\n"
    "  --time-scale F     the link's own waits (4 s per answer, 30 s for a\n"
    "                     bootloader) times F, 0.01 to 1 (for tests and soak runs)\n"
    "  --log              debug log on standard error\n"
    "  --ledger URL       the key ledger of the ledger and production commands\n"
    "environment:\n"
    "  QUELT_SIMULATED_PORTS=PATH:VID:PID[;PATH:VID:PID...]\n"
    "                     more ports to list and search, with their USB ids in\n"
    "                     hexadecimal, e.g. /dev/pts/3:0483:5740;/dev/pts/4:0483:5740\n"
    "  QUELT_LEDGER_KEK     the key-encryption key file when --kek is not given\n"
    "exit status: 0 done, 1 link failure, 2 usage or bad input, 3 refused by the device;\n"
    "production, keys and ledger use 4 as their commands say\n";

int printUsage(QTextStream& out)
{
    out << "usage: quelt-cli [OPTIONS] COMMAND [ARGS]\n";
    for (const CliCommand& command : commands)
        out << "  " << command.usage << '\n';
    out << optionsHelp;
    return ExitUsage;
}

// The edit distance between two words: the nearest command of a misspelt one.
int editDistance(const QString& a, const QString& b)
{
    QVector<int> row(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// One line naming the word and the nearest command, then the one-line usage:
// the whole list would bury the word that was wrong.
int unknownCommand(const QString& word)
{
    const CliCommand* nearest = &commands[0];
    for (const CliCommand& command : commands) {
        if (editDistance(word, QLatin1String(command.name)) <
            editDistance(word, QLatin1String(nearest->name)))
            nearest = &command;
    }
    QTextStream(stderr) << "quelt-cli: unknown command '" << word << "'; the nearest is '"
                        << nearest->name << "'\n"
                        << "usage: quelt-cli [OPTIONS] COMMAND [ARGS] (quelt-cli help lists the "
                           "commands)\n";
    return ExitUsage;
}

int printHelp(const QStringList& args)
{
    QTextStream out(stdout);
    if (args == QStringList{QStringLiteral("keys-file")}) {
        out << "The keys file of production --keys and ledger import holds\n"
            << KeysRecords::Layout << '\n';
        return ExitOk;
    }
    if (!args.isEmpty()) {
        QTextStream(stderr) << "quelt-cli: help takes nothing or keys-file\n";
        return ExitUsage;
    }
    printUsage(out);
    return ExitOk;
}

// The command word: the first word that is neither an option nor an option's value.
QString commandWord(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString word = QString::fromLocal8Bit(argv[i]);
        if (!word.startsWith(QLatin1Char('-')))
            return word;
        if (!word.contains(QLatin1Char('=')) &&
            (word == QLatin1String("--port") || word == QLatin1String("--model") ||
             word == QLatin1String("--timeout") || word == QLatin1String("--time-scale") ||
             word == QLatin1String("--ledger")))
            ++i;
    }
    return QString();
}

// Labels are drawn with fonts, which need the GUI layer; no display is needed.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    QStringList arguments, productionOptions;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // So are the charts of a ledger report.
    const QString command = commandWord(argc, argv);
    const bool drawsCharts =
        command == QLatin1String("ledger") && arguments.contains(QStringLiteral("report"));
    if (command != QLatin1String("label") && !drawsCharts &&
        !ProductionCommand::requested(arguments, &productionOptions))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("quelt-cli"));
    QTextStream err(stderr);
    // Its options may follow the command word or precede it.
    QStringList productionOptions;
    if (ProductionCommand::requested(app.arguments(), &productionOptions))
        return ProductionCommand::run(productionOptions);

    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption model(QStringLiteral("model"), QString(), QStringLiteral("CODE"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QString(),
                                     QStringLiteral("SECONDS"),
                                     QString::number(DeviceOptions().timeoutSeconds));
    const QCommandLineOption timeScale(QStringLiteral("time-scale"), QString(),
                                       QStringLiteral("FACTOR"), QStringLiteral("1"));
    const QCommandLineOption log(QStringLiteral("log"));
    const QCommandLineOption ledger(QStringLiteral("ledger"), QString(), QStringLiteral("URL"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({port, model, timeout, timeScale, log, ledger, help});
    if (!parser.parse(app.arguments())) {
        err << parser.errorText() << '\n';
        return printUsage(err);
    }
    if (parser.isSet(help))
        return printHelp({});

    DeviceOptions options;
    options.port = parser.value(port);
    bool valid = true;
    if (parser.isSet(model)) {
        const uint code = parser.value(model).toUInt(&valid);
        valid = valid && IsDeviceTypeCode(int(code));
        options.model = static_cast<uint8_t>(code);
        LabelCommand::setModel(static_cast<int>(code));
    }
    bool timeoutValid = false;
    options.timeoutSeconds = parser.value(timeout).toInt(&timeoutValid);
    if (!valid || !timeoutValid || options.timeoutSeconds < 1 ||
        options.timeoutSeconds > DeviceOptions::MaxTimeoutSeconds) {
        err << "--model takes a model code of the catalogue, --timeout a number of seconds "
               "from 1 to 3600\n";
        return printUsage(err);
    }
    bool scaleValid = false;
    options.timeScale = parser.value(timeScale).toDouble(&scaleValid);
    if (!scaleValid || options.timeScale < 0.01 || options.timeScale > 1) {
        err << "--time-scale takes a factor from 0.01 to 1\n";
        return printUsage(err);
    }
    CliOutput::setDebugLog(parser.isSet(log));
    DeviceCommands::setOptions(options);
    LedgerCommand::setUrl(parser.value(ledger));

    QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return printUsage(err);
    const QString name = args.takeFirst();
    for (const CliCommand& command : commands) {
        if (name == QLatin1String(command.name))
            return command.run(args);
    }
    return unknownCommand(name);
}
