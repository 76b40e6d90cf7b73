#include "tools/devsim/SimulatorOptions.h"

#include "params/core/DeviceCatalogue.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

const char* const description =
    "Simulates a Quelt LoRaWAN device on a pseudo-terminal, so that the configurator\n"
    "and quelt-cli can be tried and tested without hardware.\n"
    "\n"
    "The first line of standard output is the path of the port (for example\n"
    "/dev/pts/7): give it to the configurator or to `quelt-cli --port PATH`.\n"
    "The device holds every parameter: settings at their factory defaults and a\n"
    "plausible state (DevEUI, firmware text, battery, temperature, counters, clock).\n"
    "Models 16 and 50 answer only at 9600 baud, all others at 115200; the lines of\n"
    "models 16, 28 and 50 echo every byte they receive.\n"
    "\n"
    "Firmware update: command 2 answers, sends the debug text \"cmd 2: go to\n"
    "bootloader\" and restarts the device into its bootloader, which sends\n"
    "\"bootloader ready to receive firmware\" (again whenever it went unread because\n"
    "the port was closed, and every second until a file begins) and takes the\n"
    "file's bytes: on models 16, 28 and 50 in an 80-byte chunk and then 256-byte\n"
    "chunks, each asked for by a progress packet, elsewhere the whole file at once\n"
    "with a progress packet per kilobyte. It knows the file size only from\n"
    "--fw-size; without it, progress packets carry a total of 0 and the file ends\n"
    "when the line has been quiet for 500 ms. Then it sends state 1 (or the fault\n"
    "asked for) and the device runs again. --in-bootloader starts it there, as a\n"
    "device whose update was cut short.\n"
    "\n"
    "quelt-devsim --scanner plays a hand-held label scanner on a serial port\n"
    "instead: after the port's path, each line of standard input is one scan.\n"
    "\n"
    "Standard output, one line per event, flushed at once:\n"
    "  rx TYPE VALUE   a request arrived (decimal packet type; VALUE is the parameter\n"
    "                  id, command code, password or number of settings records)\n"
    "  echo N          N received bytes were echoed\n"
    "  bootloader      the device restarted into its bootloader\n"
    "  firmware N SHA  the bootloader took a file of N bytes; SHA is their SHA-256\n"
    "Standard input takes control lines:\n"
    "  silent on | silent off   stop or resume answering\n"
    "  set ID HEX               store a value, e.g. `set 1019 32` for 50 % battery\n"
    "  get ID                   print the value held as \"value ID HEX\"\n"
    "  debug TEXT               send a debug text packet\n"
    "  quit                     end the simulator (so do SIGTERM and SIGINT)\n"
    "\n"
    "Models (also 30 DLX-1, 50 the gas meter's second code, and the production-only\n"
    "codes of the catalogue, which have no settings):\n"
    "%1"
    "\n"
    "Example:\n"
    "  quelt-devsim --model 1 &          # prints /dev/pts/N\n"
    "  quelt-cli --port /dev/pts/N identify";

std::optional<uint16_t> parseNumber(const QString& text, int base, uint maximum)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, base);
    if (!ok || value > maximum)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

std::optional<MalformedAnswer> parseMalformedAnswer(const QString& text)
{
    static const QRegularExpression idAndKind(QStringLiteral("^(\\d{1,5})=(short|unknown|other)$"));
    const QRegularExpressionMatch match = idAndKind.match(text);
    const std::optional<uint16_t> id =
        match.hasMatch() ? parseNumber(match.captured(1), 10, 0xFFFF) : std::nullopt;
    if (!id)
        return std::nullopt;
    const QString kind = match.captured(2);
    return MalformedAnswer{*id, kind == QLatin1String("short")     ? MalformedAnswer::Short
                                : kind == QLatin1String("unknown") ? MalformedAnswer::UnknownId
                                                                   : MalformedAnswer::OtherId};
}

} // namespace

std::optional<SimulatorOptions> SimulatorOptions::parse(const QStringList& arguments,
                                                        QString* error)
{
    QCommandLineParser parser;
    QString models;
    for (const DeviceModelEntry& entry : ConfigurationModelList)
        models +=
            QStringLiteral("  %1  %2\n").arg(int{entry.code}, 2).arg(QLatin1String(entry.name));
    parser.setApplicationDescription(QString::fromLatin1(description).arg(models));
    parser.addHelpOption();
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Device model code (default 1, PK-20)."),
                                   QStringLiteral("CODE"), QStringLiteral("1"));
    const QCommandLineOption password(
        QStringLiteral("password"),
        QStringLiteral("Lock settings writes with this password (hexadecimal, e.g. 1A2B) until "
                       "it is given; three wrong tries lock the device for the run."),
        QStringLiteral("HEX"));
    const QCommandLineOption silent(QStringLiteral("silent"),
                                    QStringLiteral("Start without answering."));
    const QCommandLineOption dropEvery(QStringLiteral("drop-every"),
                                       QStringLiteral("Lose every Nth answer."),
                                       QStringLiteral("N"));
    const QCommandLineOption corruptEvery(
        QStringLiteral("corrupt-every"), QStringLiteral("Damage the checksum of every Nth answer."),
        QStringLiteral("N"));
    const QCommandLineOption split(QStringLiteral("split"),
                                   QStringLiteral("Send each answer in three pieces with short "
                                                  "gaps."));
    const QCommandLineOption wrongSize(
        QStringLiteral("wrong-size"),
        QStringLiteral("Answer reads of this parameter id with a wrong size byte."),
        QStringLiteral("ID"));
    const QCommandLineOption malformedAnswer(
        QStringLiteral("malformed-answer"),
        QStringLiteral("Answer reads of parameter ID in a valid frame but malformed: KIND short "
                       "(a 3-byte payload), unknown (under id 0x7FFF) or other (another "
                       "parameter's value)."),
        QStringLiteral("ID=KIND"));
    const QCommandLineOption malformedAfterWrite(
        QStringLiteral("malformed-after-write"),
        QStringLiteral("The malformed answers begin once a settings block has been applied "
                       "(its read-back)."));
    const QCommandLineOption malformedEvery(
        QStringLiteral("malformed-every"),
        QStringLiteral("Only every Nth read of the id that --malformed-answer names is answered "
                       "malformed (default 1: every one)."),
        QStringLiteral("N"));
    const QCommandLineOption latency(QStringLiteral("latency-ms"),
                                     QStringLiteral("Wait N ms before each answer."),
                                     QStringLiteral("N"));
    const QCommandLineOption alterOnWrite(
        QStringLiteral("alter-on-write"),
        QStringLiteral("After a write that carries parameter ID, hold HEX instead of the "
                       "value written (a device that does not keep what it was sent)."),
        QStringLiteral("ID=HEX"));
    const QCommandLineOption baud(
        QStringLiteral("baud"),
        QStringLiteral("Pace the line at N baud: every byte takes 10 bit times, both ways."),
        QStringLiteral("N"));
    const QCommandLineOption noise(QStringLiteral("noise"),
                                   QStringLiteral("Write a plain text line before each answer."));
    const QCommandLineOption firmware(
        QStringLiteral("firmware"),
        QStringLiteral("Firmware text of state value 1009 (default \"fw 2.1.0\")."),
        QStringLiteral("TEXT"));
    const QCommandLineOption devEui(
        QStringLiteral("dev-eui"),
        QStringLiteral("DevEUI of the device, 16 hexadecimal digits (default: one per model)."),
        QStringLiteral("HEX"));
    const QCommandLineOption fwSize(
        QStringLiteral("fw-size"),
        QStringLiteral("The bootloader expects a firmware file of N bytes."), QStringLiteral("N"));
    const QCommandLineOption fwFail(QStringLiteral("fw-fail"),
                                    QStringLiteral("The bootloader reports a failed upload "
                                                   "(state 2) once the file is in."));
    const QCommandLineOption fwFlashCorrupt(
        QStringLiteral("fw-flash-corrupt"),
        QStringLiteral("The bootloader reports flash memory corruption (state 3) once the "
                       "file is in."));
    const QCommandLineOption fwStall(
        QStringLiteral("fw-stall"),
        QStringLiteral("The bootloader goes quiet after N bytes of the file."),
        QStringLiteral("N"));
    const QCommandLineOption inBootloader(
        QStringLiteral("in-bootloader"),
        QStringLiteral("Start in the bootloader, waiting for a firmware file (an update that was "
                       "cut short)."));
    const QCommandLineOption fromBundle(
        QStringLiteral("from-bundle"),
        QStringLiteral("Play the device of a support bundle (quelt-cli bundle): its model, "
                       "firmware, DevEUI, settings and state; the keys, addresses and "
                       "cellular password the bundle leaves out are zeros."),
        QStringLiteral("FILE"));
    parser.addOptions({model, password, silent, dropEvery, corruptEvery, split, wrongSize,
                       malformedAnswer, malformedAfterWrite, malformedEvery, alterOnWrite, baud, latency, noise, firmware, devEui, fwSize, fwFail,
                       fwFlashCorrupt, fwStall, inBootloader, fromBundle});
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first());
        return std::nullopt;
    }

    SimulatorOptions options;
    const std::optional<uint16_t> code = parseNumber(parser.value(model), 10, 255);
    if (!code) {
        *error = QStringLiteral("--model takes a model code from 1 to 255");
        return std::nullopt;
    }
    options.model = static_cast<uint8_t>(*code);
    if (parser.isSet(password)) {
        options.password = parseNumber(parser.value(password), 16, 0xFFFF);
        if (!options.password) {
            *error = QStringLiteral("--password takes 1 to 4 hexadecimal digits");
            return std::nullopt;
        }
    }
    if (parser.isSet(wrongSize)) {
        options.wrongSizeId = parseNumber(parser.value(wrongSize), 10, 0xFFFF);
        if (!options.wrongSizeId) {
            *error = QStringLiteral("--wrong-size takes a parameter id");
            return std::nullopt;
        }
    }
    if (parser.isSet(malformedAnswer)) {
        options.malformedAnswer = parseMalformedAnswer(parser.value(malformedAnswer));
        if (!options.malformedAnswer) {
            *error = QStringLiteral("--malformed-answer takes ID=short, ID=unknown or ID=other");
            return std::nullopt;
        }
        options.malformedAnswer->afterWrite = parser.isSet(malformedAfterWrite);
        if (parser.isSet(malformedEvery)) {
            const std::optional<uint16_t> every =
                parseNumber(parser.value(malformedEvery), 10, 60000);
            if (!every || *every == 0) {
                *error = QStringLiteral("--malformed-every takes a number from 1");
                return std::nullopt;
            }
            options.malformedAnswer->every = *every;
        }
    } else if (parser.isSet(malformedAfterWrite) || parser.isSet(malformedEvery)) {
        *error = QStringLiteral("--malformed-after-write and --malformed-every need "
                                "--malformed-answer");
        return std::nullopt;
    }
    if (parser.isSet(alterOnWrite)) {
        static const QRegularExpression idAndValue(
            QStringLiteral("^(\\d{1,5})=((?:[0-9A-Fa-f]{2})+)$"));
        const QRegularExpressionMatch match = idAndValue.match(parser.value(alterOnWrite));
        const std::optional<uint16_t> id =
            match.hasMatch() ? parseNumber(match.captured(1), 10, 0xFFFF) : std::nullopt;
        if (!id) {
            *error = QStringLiteral("--alter-on-write takes ID=HEX, e.g. 16=07");
            return std::nullopt;
        }
        options.alterOnWrite =
            std::make_pair(*id, QByteArray::fromHex(match.captured(2).toLatin1()));
    }
    if (parser.isSet(baud)) {
        bool ok = false;
        options.baud = parser.value(baud).toInt(&ok);
        if (!ok || options.baud < 300 || options.baud > 4000000) {
            *error = QStringLiteral("--baud takes a speed from 300 to 4000000");
            return std::nullopt;
        }
    }
    const QCommandLineOption* counts[] = {&dropEvery, &corruptEvery, &latency};
    int* targets[] = {&options.faults.dropEvery, &options.faults.corruptEvery,
                      &options.faults.latencyMs};
    for (int i = 0; i < 3; ++i) {
        if (!parser.isSet(*counts[i]))
            continue;
        const std::optional<uint16_t> count = parseNumber(parser.value(*counts[i]), 10, 60000);
        if (!count) {
            *error = QStringLiteral("--%1 takes a number").arg(counts[i]->names().first());
            return std::nullopt;
        }
        *targets[i] = *count;
    }
    if (parser.isSet(fromBundle)) {
        if (parser.isSet(model) || parser.isSet(firmware) || parser.isSet(devEui)) {
            *error = QStringLiteral("--from-bundle gives the model, the firmware and the DevEUI: "
                                    "--model, --firmware and --dev-eui do not go with it");
            return std::nullopt;
        }
        options.bundle = parser.value(fromBundle);
    }
    if (parser.isSet(firmware))
        options.firmware = parser.value(firmware).toUtf8();
    if (parser.isSet(devEui)) {
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{16}$"));
        if (!hex.match(parser.value(devEui)).hasMatch()) {
            *error = QStringLiteral("--dev-eui takes 16 hexadecimal digits");
            return std::nullopt;
        }
        options.devEui = QByteArray::fromHex(parser.value(devEui).toLatin1());
    }
    for (const QCommandLineOption* size : {&fwSize, &fwStall}) {
        if (!parser.isSet(*size))
            continue;
        bool ok = false;
        const int bytes = parser.value(*size).toInt(&ok);
        if (!ok || bytes < 1) {
            *error = QStringLiteral("--%1 takes a number of bytes").arg(size->names().first());
            return std::nullopt;
        }
        (size == &fwSize ? options.bootloader.firmwareSize : options.bootloader.stallAfter) = bytes;
    }
    if (parser.isSet(fwFail) && parser.isSet(fwFlashCorrupt)) {
        *error = QStringLiteral("--fw-fail and --fw-flash-corrupt exclude each other");
        return std::nullopt;
    }
    if (parser.isSet(fwFail))
        options.bootloader.outcome = BootloaderOptions::Fail;
    if (parser.isSet(fwFlashCorrupt))
        options.bootloader.outcome = BootloaderOptions::CorruptFlash;
    options.inBootloader = parser.isSet(inBootloader);
    options.faults.silent = parser.isSet(silent);
    options.faults.split = parser.isSet(split);
    options.faults.noise = parser.isSet(noise);
    return options;
}
