#pragma once

#include "production/ledger/NetworkServerExport.h"
#include "tools/cli/KeysOutput.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <optional>

class KeyLedger;
class QCommandLineParser;

// quelt-cli ledger export for the network servers: tts-csv, tts-json and
// chirpstack-json, with what each needs beyond the ledger's records.
namespace NetworkExportCommand {

struct Options
{
    QCommandLineOption frequencyPlan{QStringLiteral("frequency-plan"), QString(),
                                     QStringLiteral("ID")};
    QCommandLineOption lorawanVersion{
        QStringLiteral("lorawan-version"), QString(), QStringLiteral("V"),
        QString::fromLatin1(NetworkServerExport::DefaultLorawanVersion)};
    QCommandLineOption phyVersion{QStringLiteral("phy-version"), QString(), QStringLiteral("V"),
                                  QString::fromLatin1(NetworkServerExport::DefaultPhyVersion)};
    QCommandLineOption wrapKek{QStringLiteral("wrap-kek"), QString(), QStringLiteral("FILE")};
    QCommandLineOption kekLabel{QStringLiteral("kek-label"), QString(), QStringLiteral("LABEL")};
    QCommandLineOption application{QStringLiteral("application"), QString(),
                                   QStringLiteral("UUID")};
    QCommandLineOption deviceProfile{QStringLiteral("device-profile"), QString(),
                                     QStringLiteral("UUID")};

    QList<QCommandLineOption> all() const
    {
        return {frequencyPlan, lorawanVersion, phyVersion,   wrapKek,
                kekLabel,      application,    deviceProfile};
    }
};

// One export, checked and ready to write.
struct Choice
{
    QString format;
    NetworkServerExport::TtsDeviceSettings tts;
    NetworkServerExport::JsonKeys keys;
    NetworkServerExport::ChirpStackTarget chirpStack;
};

// Why a choice was refused; `usage`: a wrong or missing option (the usage
// follows), else a file that cannot serve.
struct Refusal
{
    QString text;
    bool usage = true;
};

bool handles(const QString& format);

// The export `format` asks for, or the refusal.
std::optional<Choice> choose(const QString& format, const QCommandLineParser& parser,
                             const Options& options, bool withKeys, Refusal* refusal);

// Writes the records where `output` says (keys only ever to its file); the exit status.
int write(KeyLedger& ledger, const QList<ProgrammedRecord>& records, const Choice& choice,
          const KeysOutput::Request& output);

} // namespace NetworkExportCommand
