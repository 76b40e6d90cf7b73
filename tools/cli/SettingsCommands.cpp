#include "tools/cli/SettingsCommands.h"

#include "link/core/UnreadValues.h"
#include "link/core/VerifiedWrite.h"
#include "params/core/DeviceCatalogue.h"
#include "params/core/DeviceHistory.h"
#include "params/core/ModelParameters.h"
#include "params/core/ParameterJson.h"
#include "params/core/SettingsProfile.h"
#include "params/core/SettingsRules.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/DeviceCommands.h"
#include "tools/cli/KeysOutput.h"

#include <QFile>
#include <QJsonDocument>
#include <QTextStream>
#include <algorithm>

namespace SettingsCommands {

const char* const SettingsUsage =
    "settings get [--with-keys --output FILE]\n"
    "                             read every setting of the device (JSON) but its keys,\n"
    "                             addresses and cellular password (57 to 61, 76); with\n"
    "                             --with-keys those too, only into FILE (owner-only)\n"
    "  settings set FILE|- [--no-verify] [--with-keys]\n"
    "                             change settings given as JSON (or a history entry),\n"
    "                             back the device's values up, send them all and read\n"
    "                             them back (exit 1 naming each value that differs);\n"
    "                             57 to 61 and 76 in FILE are ignored without --with-keys\n"
    "  settings diff FILE|-       print what a write would change, one line per id:\n"
    "                             id, caption, value on the device, new value";
const char* const HistoryUsage =
    "history DEVEUI             list the device's backups, one per write: time, file, ids changed";

namespace {

int fail(const QString& text, int status)
{
    QTextStream(stderr) << text << Qt::endl;
    return status;
}

int usage()
{
    return fail(QStringLiteral("usage: quelt-cli [OPTIONS] settings get [--with-keys --output "
                               "FILE] | settings set FILE|- [--no-verify] [--with-keys] | "
                               "settings diff FILE|-"),
                ExitUsage);
}

// A settings document checked against the device's model, or the exit status that
// ends the command.
struct GivenSettings
{
    ParameterJson::SettingsFile file;
    int status = ExitOk;
};

std::optional<QByteArray> readInput(const QString& path, QString* error)
{
    QFile file;
    const bool opened = path == QLatin1String("-")
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // One byte more than a document may have is enough to refuse a larger file.
    return file.read(ParameterJson::MaxDocumentSize + 1);
}

// Opens the device for the settings in `path`: what can be checked is checked
// before the port is touched, the rest once the device has told its model.
// The settings are for the model the file names, else the one given with
// --model, else the device's own.
GivenSettings openFor(DeviceSession& session, const QString& path)
{
    GivenSettings given;
    QString error;
    const std::optional<QByteArray> json = readInput(path, &error);
    if (!json) {
        given.status = fail(error, ExitUsage);
        return given;
    }
    ParameterJson::Problem problem;
    const auto badFile = [&] {
        return fail(QStringLiteral("%1: %2").arg(path, ParameterJson::describe(problem)),
                    ExitUsage);
    };
    const std::optional<uint8_t> named = DeviceCommands::options().model;
    std::optional<ParameterJson::SettingsFile> file =
        ParameterJson::parseSettings(*json, named, &problem);
    if (!file) {
        given.status = badFile();
        return given;
    }
    given.status = session.open(named.value_or(file->model.value_or(PK20)));
    if (given.status != ExitOk)
        return given;
    if (!file->model)
        file = ParameterJson::parseSettings(*json, session.model(), &problem);
    if (!file) {
        given.status = badFile();
        return given;
    }
    if (session.model() != file->model) {
        given.status =
            fail(QStringLiteral("the settings are for model %1 but the device is model %2")
                     .arg(*file->model)
                     .arg(session.model()),
                 ExitUsage);
        return given;
    }
    given.file = *file;
    return given;
}

int getSettings(const KeysOutput::Request& keys)
{
    if (const int status =
            KeysOutput::refuseKeysWithoutFile(keys.withKeys, keys.path, QStringLiteral("settings get"));
        status != ExitOk)
        return status;
    DeviceSession session(DeviceCommands::options());
    int status = session.open(DeviceCommands::expectedModel());
    if (status == ExitOk)
        status = session.readSettings();
    if (status != ExitOk)
        return status;
    // A document carried to another device would give it this one's identity.
    QVector<uint16_t> ids = ModelSettingIds(session.model());
    if (!keys.withKeys)
        ids.erase(std::remove_if(ids.begin(), ids.end(), SettingsProfile::staysWithDevice),
                  ids.end());
    return KeysOutput::deliver(
        keys, QJsonDocument(ParameterJson::fromStorage(session.values(), session.model(), ids))
                  .toJson(QJsonDocument::Indented));
}

// What stays with the device leaves the document unless it was asked for.
void leaveOutIdentity(ParameterJson::SettingsFile& file)
{
    QStringList ignored;
    auto& values = file.values;
    for (auto it = values.begin(); it != values.end();) {
        if (SettingsProfile::staysWithDevice(it->first)) {
            ignored.append(QString::number(it->first));
            it = values.erase(it);
        } else {
            ++it;
        }
    }
    if (!ignored.isEmpty())
        QTextStream(stderr) << "Ignored in the document: " << ignored.join(QLatin1String(", "))
                            << " (keys, addresses and the cellular password; the device keeps "
                               "its own unless --with-keys is given)"
                            << Qt::endl;
}

int diffSettings(const QString& path)
{
    DeviceSession session(DeviceCommands::options());
    const GivenSettings given = openFor(session, path);
    if (given.status != ExitOk)
        return given.status;
    if (const int status = session.readSettings(); status != ExitOk)
        return status;
    const SettingsValues onDevice = SettingsChanges::fromStorage(session.values(), session.model());
    const SettingsValues wanted = SettingsChanges::fromFile(given.file);
    SettingsValues block = onDevice;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        block.insert(it.key(), it.value());
    if (const QVector<SettingsRules::Broken> broken =
            SettingsRules::broken(session.model(), block, wanted, 0);
        !broken.isEmpty())
        return fail(QStringLiteral("the settings break a rule: %1").arg(SettingsRules::describe(broken)),
                    ExitUsage);
    QString lines;
    for (const SettingChange& change : SettingsChanges::diff(onDevice, wanted)) {
        // Captions belong to the window's pages; the command line has none to give.
        lines += QStringLiteral("%1\t-\t%2\t%3\n")
                     .arg(change.id)
                     .arg(SettingsChanges::shown(change.id, change.onDevice),
                          SettingsChanges::shown(change.id, change.toWrite));
    }
    CliOutput::printText(lines);
    return ExitOk;
}

int reportWrite(const VerifiedWriteResult& result)
{
    switch (result.outcome) {
    // Silence after a write reads as "nothing happened": say what was done.
    case VerifiedWriteResult::Applied:
        CliOutput::printText(
            QStringLiteral("%1 settings written and verified\n").arg(result.changes.size()));
        return ExitOk;
    case VerifiedWriteResult::WrittenUnverified:
        CliOutput::printText(
            QStringLiteral("%1 settings written, not verified\n").arg(result.changes.size()));
        return ExitOk;
    case VerifiedWriteResult::NoChange:
        return fail(QStringLiteral("The device holds these settings already: nothing was sent"),
                    ExitOk);
    case VerifiedWriteResult::Differs:
        for (const ReadBackValue& value : result.readBack) {
            if (value.kept())
                continue;
            QTextStream(stderr) << QStringLiteral("parameter %1 differs: written %2, read back %3")
                                       .arg(value.id)
                                       .arg(SettingsChanges::shown(value.id, value.written),
                                            value.readBack.isEmpty()
                                                ? QStringLiteral("nothing (answer dropped)")
                                                : SettingsChanges::shown(value.id, value.readBack))
                                << Qt::endl;
        }
        return ExitLinkFailure;
    case VerifiedWriteResult::ReadIncomplete:
        return fail(UnreadValues::describe(result.dropped) + QStringLiteral(": nothing was sent"),
                    ExitLinkFailure);
    case VerifiedWriteResult::RulesBroken:
        return fail(QStringLiteral("the settings break a rule: %1: nothing was sent")
                        .arg(result.detail),
                    ExitUsage);
    case VerifiedWriteResult::HistoryUnwritable:
        return fail(QStringLiteral("no backup of the device's settings could be made (%1): "
                                   "nothing was sent")
                        .arg(result.detail),
                    ExitLinkFailure);
    case VerifiedWriteResult::NotSupported:
        return fail(QStringLiteral("this model has no settings this version can write"), ExitUsage);
    case VerifiedWriteResult::Cancelled:
        return ExitUsage;
    case VerifiedWriteResult::AccessDenied:
        return fail(QStringLiteral("Access denied"), ExitRefused);
    case VerifiedWriteResult::Failed:
        return fail(QStringLiteral("Error save settings"), ExitRefused);
    case VerifiedWriteResult::NotConnected:
        return fail(QStringLiteral("Can't save settings, device isn't connected"), ExitLinkFailure);
    case VerifiedWriteResult::CustomPlanIncomplete:
        return fail(QStringLiteral("Can't save settings, region settings is empty"), ExitUsage);
    case VerifiedWriteResult::LinkLost:
        return fail(result.detail, ExitLinkFailure);
    }
    return ExitLinkFailure;
}

int setSettings(const QString& path, bool verify, bool withKeys)
{
    DeviceSession session(DeviceCommands::options());
    GivenSettings given = openFor(session, path);
    if (given.status != ExitOk)
        return given.status;
    if (!withKeys)
        leaveOutIdentity(given.file);
    // The DevEUI names the device's history folder.
    if (const int status = session.readState(); status != ExitOk)
        return status;
    DeviceHistory history;
    VerifiedWrite::Options options;
    options.readBack = verify;
    options.history = &history;
    options.devEui = session.devEui();
    VerifiedWriteResult result;
    if (const int status =
            session.writeSettings(SettingsChanges::fromFile(given.file), options, &result);
        status != ExitOk)
        return status;
    return reportWrite(result);
}

} // namespace

int settings(const QStringList& args)
{
    QStringList words = args;
    KeysOutput::Request keys;
    QString error;
    if (!KeysOutput::take(words, &keys, &error))
        return fail(error, ExitUsage);
    if (words == QStringList{QStringLiteral("get")})
        return getSettings(keys);
    if (words.size() == 2 && words.first() == QLatin1String("diff") && !keys.withKeys &&
        keys.path.isEmpty())
        return diffSettings(words.at(1));
    const bool noVerify = words.removeAll(QStringLiteral("--no-verify")) > 0;
    if (words.size() == 2 && words.first() == QLatin1String("set") && keys.path.isEmpty())
        return setSettings(words.at(1), !noVerify, keys.withKeys);
    return usage();
}

int history(const QStringList& args)
{
    if (args.size() != 1 || !DeviceHistory::isDevEui(args.first()))
        return fail(QStringLiteral("usage: quelt-cli history DEVEUI (16 hexadecimal digits)"),
                    ExitUsage);
    QString lines;
    for (const DeviceHistory::Entry& entry : DeviceHistory().entries(args.first())) {
        QStringList ids;
        for (uint16_t id : entry.changed)
            ids.append(QString::number(id));
        lines += QStringLiteral("%1\t%2\t%3\n")
                     .arg(entry.time.toString(Qt::ISODateWithMs), entry.path,
                          ids.join(QLatin1Char(',')));
    }
    CliOutput::printText(lines);
    return ExitOk;
}

} // namespace SettingsCommands
