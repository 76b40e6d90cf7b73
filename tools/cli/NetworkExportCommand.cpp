#include "tools/cli/NetworkExportCommand.h"

#include "params/core/DeviceCatalogue.h"
#include "production/ledger/KeyLedger.h"
#include "production/ledger/WrapKeyFile.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/LedgerCommand.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

namespace NetworkExportCommand {

namespace {

const QString TtsCsv = QStringLiteral("tts-csv");
const QString TtsJson = QStringLiteral("tts-json");
const QString ChirpStackJson = QStringLiteral("chirpstack-json");

// Identifiers go into CSV fields and JSON strings as they are: letters, digits,
// underscores, hyphens and dots keep both free of quoting.
bool isIdentifier(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return plain.match(text).hasMatch();
}

std::optional<Choice> refuse(Refusal* refusal, const QString& text, bool usage = true)
{
    *refusal = {text, usage};
    return std::nullopt;
}

std::optional<Choice> chooseTts(Choice choice, const QCommandLineParser& parser,
                                const Options& options, bool withKeys, Refusal* refusal)
{
    if (!parser.isSet(options.frequencyPlan))
        return refuse(refusal, choice.format + QStringLiteral(" needs --frequency-plan ID, e.g. "
                                                              "EU_863_870_TTN"));
    choice.tts = {parser.value(options.frequencyPlan), parser.value(options.lorawanVersion),
                  parser.value(options.phyVersion)};
    for (const QString& value :
         {choice.tts.frequencyPlan, choice.tts.lorawanVersion, choice.tts.phyVersion}) {
        if (!isIdentifier(value))
            return refuse(refusal, QStringLiteral("\"%1\" is not a frequency plan or version "
                                                  "identifier")
                                       .arg(value));
    }
    const bool wraps = parser.isSet(options.wrapKek) || parser.isSet(options.kekLabel);
    if (!wraps) {
        choice.keys.included = withKeys;
        return choice;
    }
    if (choice.format != TtsJson || !withKeys)
        return refuse(refusal, QStringLiteral("--wrap-kek and --kek-label wrap the keys of "
                                              "--format tts-json --with-keys"));
    if (!parser.isSet(options.wrapKek) || !parser.isSet(options.kekLabel) ||
        parser.value(options.kekLabel).isEmpty())
        return refuse(refusal, QStringLiteral("--wrap-kek FILE and --kek-label LABEL go together"));
    QString error;
    const std::optional<QByteArray> key = WrapKeyFile::read(parser.value(options.wrapKek), &error);
    if (!key)
        return refuse(refusal, error, false);
    choice.keys = {true, *key, parser.value(options.kekLabel)};
    return choice;
}

std::optional<Choice> chooseChirpStack(Choice choice, const QCommandLineParser& parser,
                                       const Options& options, Refusal* refusal)
{
    choice.chirpStack = {parser.value(options.application), parser.value(options.deviceProfile)};
    if (!NetworkServerExport::isUuid(choice.chirpStack.applicationId))
        return refuse(refusal, QStringLiteral("chirpstack-json needs --application UUID, the "
                                              "application's id"));
    if (!NetworkServerExport::isUuid(choice.chirpStack.deviceProfileId))
        return refuse(refusal, QStringLiteral("chirpstack-json needs --device-profile UUID, the "
                                              "device profile's id"));
    return choice;
}

// A device's name comes from the model its station recorded in the journal.
std::optional<NetworkServerExport::ModelNames> modelNames(KeyLedger& ledger)
{
    const std::optional<QHash<QString, int>> models = ledger.deviceModels();
    if (!models)
        return std::nullopt;
    NetworkServerExport::ModelNames names;
    for (auto device = models->cbegin(); device != models->cend(); ++device) {
        if (const char* name = DeviceModelName(static_cast<EDeviceType>(device.value())))
            names.insert(device.key(), QString::fromLatin1(name));
    }
    return names;
}

} // namespace

bool handles(const QString& format)
{
    return format == TtsCsv || format == TtsJson || format == ChirpStackJson;
}

std::optional<Choice> choose(const QString& format, const QCommandLineParser& parser,
                             const Options& options, bool withKeys, Refusal* refusal)
{
    Choice choice;
    choice.format = format;
    if (format == ChirpStackJson) {
        if (parser.isSet(options.wrapKek) || parser.isSet(options.kekLabel))
            return refuse(refusal, QStringLiteral("ChirpStack takes no wrapped keys: "
                                                  "--wrap-kek is for tts-json"));
        choice.keys.included = withKeys;
        return chooseChirpStack(choice, parser, options, refusal);
    }
    return chooseTts(choice, parser, options, withKeys, refusal);
}

int write(KeyLedger& ledger, const QList<ProgrammedRecord>& records, const Choice& choice,
          const KeysOutput::Request& output)
{
    QTextStream err(stderr);
    const std::optional<NetworkServerExport::ModelNames> names = modelNames(ledger);
    if (!names) {
        err << "quelt-cli ledger: " << ledger.error() << '\n';
        return LedgerCommand::ExitLedgerUnreachable;
    }
    std::optional<QString> text;
    if (choice.format == TtsCsv)
        text = NetworkServerExport::ttsCsv(records, *names, choice.tts, choice.keys.included);
    else if (choice.format == TtsJson)
        text = NetworkServerExport::ttsJson(records, *names, choice.tts, choice.keys);
    else
        text = NetworkServerExport::chirpStackJson(records, *names, choice.chirpStack,
                                                   choice.keys.included);
    if (!text) {
        err << "quelt-cli ledger: a key could not be wrapped; nothing exported\n";
        return ExitUsage;
    }
    return KeysOutput::deliver(output, text->toUtf8());
}

} // namespace NetworkExportCommand
