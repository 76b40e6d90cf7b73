#include "tools/devsim/TestFirmwareOptions.h"

#include <QCommandLineParser>

namespace {

const char* const description =
    "Simulates a Quelt device that carries the production test firmware, on a\n"
    "pseudo-terminal, for the configurator's production face and\n"
    "`quelt-cli production`.\n"
    "\n"
    "The first line of standard output is the port's path. The device answers\n"
    "\"start_test\", \"set_time=N\", \"dev_info\", \"get_mcu_id\", \"set_dev_info\"\n"
    "with its three key lines and \"stop_test\" in text lines, each answer sent in\n"
    "pieces. Standard output then records what it was told, one line each:\n"
    "  rx start_test | rx set_time SECONDS | rx dev_info | rx get_mcu_id\n"
    "  rx set_dev_info DEVEUI APPEUI APPKEY | rx stop_test | rx unknown TEXT\n"
    "Standard input takes `quit` (so do SIGTERM and SIGINT).\n"
    "\n"
    "Steps for --quiet-at: start, result, time, devinfo, mcuid, keys, stop.\n"
    "\n"
    "Example:\n"
    "  quelt-devsim --test-firmware --model 5 &     # prints /dev/pts/N\n"
    "  quelt-cli production --port /dev/pts/N --model 5 --keys keys.txt --label-dir out";

// An identity may be malformed on purpose, to test the line; it stays one line.
bool isOneLine(const QString& text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

std::optional<int> parseCount(const QString& text, int maximum)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > maximum)
        return std::nullopt;
    return value;
}

} // namespace

bool TestFirmwareOptions::requested(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--test-firmware"));
}

std::optional<TestFirmwareOptions> TestFirmwareOptions::parse(const QStringList& arguments,
                                                              QString* error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(description));
    parser.addHelpOption();
    const QCommandLineOption testFirmware(QStringLiteral("test-firmware"),
                                          QStringLiteral("Play the test firmware."));
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Device model code (default 1, PK-20)."),
                                   QStringLiteral("CODE"), QStringLiteral("1"));
    const QCommandLineOption mcuId(QStringLiteral("mcu-id"),
                                   QStringLiteral("The MCU identifier (any text of one line)."),
                                   QStringLiteral("HEX"), TestFirmwareProfile().mcuId);
    const QCommandLineOption devEui(QStringLiteral("dev-eui"),
                                    QStringLiteral("The DevEUI in the device information (any "
                                                   "text of one line, to test a malformed one)."),
                                    QStringLiteral("HEX"), TestFirmwareProfile().devEui);
    const QCommandLineOption verdict(QStringLiteral("verdict"),
                                     QStringLiteral("The self test's verdict: ok or fail."),
                                     QStringLiteral("ok|fail"), QStringLiteral("ok"));
    const QCommandLineOption resultLine(
        QStringLiteral("result-line"),
        QStringLiteral("The whole verdict line of the self test, e.g. \"Test result: ok=2 "
                       "failed=3\" (instead of the one --verdict gives)."),
        QStringLiteral("TEXT"));
    const QCommandLineOption keyWrite(QStringLiteral("key-write"),
                                      QStringLiteral("The answer to the key write: ok or fail."),
                                      QStringLiteral("ok|fail"), QStringLiteral("ok"));
    const QCommandLineOption keyAnswer(
        QStringLiteral("key-answer"),
        QStringLiteral("The whole answer line to the key write, e.g. \"Device info set: token "
                       "lost\"."),
        QStringLiteral("TEXT"));
    const QCommandLineOption infoLayout(
        QStringLiteral("info-layout"),
        QStringLiteral("How the device information and the MCU identifier are laid out: plain, "
                       "crlf (CR LF line ends) or blanks (a blank after each label and at each "
                       "line end)."),
        QStringLiteral("plain|crlf|blanks"), QStringLiteral("plain"));
    const QCommandLineOption progress(QStringLiteral("progress"),
                                      QStringLiteral("Progress lines of the self test."),
                                      QStringLiteral("N"), QStringLiteral("2"));
    const QCommandLineOption selfTest(QStringLiteral("self-test-ms"),
                                      QStringLiteral("How long the self test runs."),
                                      QStringLiteral("MS"), QStringLiteral("200"));
    const QCommandLineOption quietAt(QStringLiteral("quiet-at"),
                                     QStringLiteral("Stop answering at this step."),
                                     QStringLiteral("STEP"));
    const QCommandLineOption gap(QStringLiteral("piece-gap-ms"),
                                 QStringLiteral("Pause between the pieces of an answer."),
                                 QStringLiteral("MS"), QStringLiteral("3"));
    parser.addOptions({testFirmware, model, mcuId, devEui, verdict, resultLine, keyWrite, keyAnswer, infoLayout,
                       progress, selfTest, quietAt, gap});
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);

    TestFirmwareOptions options;
    TestFirmwareProfile& profile = options.profile;
    const std::optional<int> modelCode = parseCount(parser.value(model), 255);
    const std::optional<int> progressLines = parseCount(parser.value(progress), 1000);
    const std::optional<int> selfTestMs = parseCount(parser.value(selfTest), 3600000);
    const std::optional<int> gapMs = parseCount(parser.value(gap), 10000);
    const QStringList answers{QStringLiteral("ok"), QStringLiteral("fail")};
    const QStringList layouts{QStringLiteral("plain"), QStringLiteral("crlf"),
                              QStringLiteral("blanks")};
    profile.quietAt = TestFirmwareDevice::stepNamed(parser.value(quietAt));
    if (!modelCode || !progressLines || !selfTestMs || !gapMs || !isOneLine(parser.value(mcuId)) ||
        !isOneLine(parser.value(devEui)) || !isOneLine(parser.value(keyAnswer)) ||
        !isOneLine(parser.value(resultLine)) ||
        !layouts.contains(parser.value(infoLayout)) || !answers.contains(parser.value(verdict)) ||
        !answers.contains(parser.value(keyWrite)) ||
        (parser.isSet(quietAt) && profile.quietAt == TestFirmwareProfile::None)) {
        *error = QStringLiteral("bad value; see --test-firmware --help");
        return std::nullopt;
    }
    profile.model = uint8_t(*modelCode);
    profile.mcuId = parser.value(mcuId);
    profile.devEui = parser.value(devEui);
    profile.testPasses = parser.value(verdict) == answers.first();
    profile.keyWriteSucceeds = parser.value(keyWrite) == answers.first();
    profile.keyWriteAnswer = parser.value(keyAnswer);
    profile.resultLine = parser.value(resultLine);
    profile.crLf = parser.value(infoLayout) == QLatin1String("crlf");
    profile.blanks = parser.value(infoLayout) == QLatin1String("blanks");
    profile.progressLines = *progressLines;
    profile.selfTestMs = *selfTestMs;
    options.pieceGapMs = *gapMs;
    return options;
}
