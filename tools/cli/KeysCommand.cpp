#include "tools/cli/KeysCommand.h"

#include "production/line/DeviceAnswers.h"
#include "production/line/KeysFile.h"
#include "tools/cli/CliCommand.h"

#include <QCommandLineParser>
#include <QTextStream>

const char KeysUsage[] =
    "keys release --keys FILE --mcu-id HEX\n"
    "                             free the record a scrapped device holds in the keys\n"
    "                             file (not one whose device passed its test); exit 0\n"
    "                             freed, 1 file problem, 3 device passed, 4 no record";

namespace {

constexpr int ExitNoRecord = 4;

int usageError(const QString& text)
{
    QTextStream(stderr) << "keys: " << text << "\nusage: quelt-cli " << KeysUsage << '\n';
    return ExitUsage;
}

} // namespace

int runKeysCommand(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption keys(QStringLiteral("keys"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption mcuId(QStringLiteral("mcu-id"), QString(), QStringLiteral("HEX"));
    parser.addOptions({keys, mcuId});
    if (!parser.parse(QStringList{QStringLiteral("keys")} + args))
        return usageError(parser.errorText());
    if (parser.positionalArguments() != QStringList{QStringLiteral("release")})
        return usageError(QStringLiteral("the one action is release"));
    if (!parser.isSet(keys))
        return usageError(QStringLiteral("--keys is needed"));
    const QString device = parser.value(mcuId).toUpper();
    if (!DeviceAnswers::isEui(device))
        return usageError(QStringLiteral("--mcu-id takes 16 hexadecimal digits"));

    const QString path = parser.value(keys);
    const KeyRelease release = KeysFile(path).release(device);
    QTextStream err(stderr);
    switch (release.status) {
    case KeyRelease::Released:
        QTextStream(stdout) << "keys: the record on line " << release.line << " (DevEUI "
                            << release.devEui << ") is free again\n";
        return ExitOk;
    case KeyRelease::DevicePassed:
        err << "keys: the device " << device << " passed its test (" << path
            << ".passed); its record on line " << release.line << " stays assigned\n";
        return ExitRefused;
    case KeyRelease::NotAssigned:
        err << "keys: no record of " << path << " is assigned to the device " << device << '\n';
        return ExitNoRecord;
    case KeyRelease::Locked:
        err << "keys: " << path << " is held by " << release.detail << '\n';
        return ExitLinkFailure;
    case KeyRelease::FileError:
        break;
    }
    err << "keys: " << path << ": " << release.detail << '\n';
    return ExitLinkFailure;
}
