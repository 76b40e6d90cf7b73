#include "tools/cli/FleetCommand.h"

#include "link/fleet/FleetPorts.h"
#include "link/fleet/FleetReport.h"
#include "link/fleet/FleetRun.h"
#include "params/core/DeviceCatalogue.h"
#include "params/core/DeviceHistory.h"
#include "params/core/ParameterJson.h"
#include "params/core/SettingsProfile.h"
#include "params/core/SettingsRules.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/DeviceCommands.h"
#include "tools/cli/FleetTable.h"
#include "tools/cli/LabelLanguage.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QHash>
#include <QSet>
#include <QTextStream>

namespace FleetCommand {

const char* const Usage =
    "fleet list [--port P ... --model CODE]\n"
    "                             every plugged device: port, model, DevEUI, firmware\n"
    "  fleet get --dir DIR        read every plugged device's settings into DIR,\n"
    "                             one profile DEVEUI.json per device\n"
    "  fleet apply PROFILE (--ports P1,P2,... | --all) [--report FILE.json|FILE.csv]\n"
    "                             write the profile to the chosen devices of its model:\n"
    "                             read, diff, write, read back; keys, addresses and the\n"
    "                             cellular password (ids 57 to 61, 76) are ignored;\n"
    "                             exit 0 every one verified,\n"
    "                             1 any failed or skipped or none found, 2 bad input\n"
    "  fleet firmware FILE [--model CODE] (--ports P1,P2,... | --all)\n"
    "         [--report FILE.json|FILE.csv]\n"
    "                             update the chosen devices' firmware all at once,\n"
    "                             each device's settings backed up to its history first;\n"
    "                             --all updates only the devices of --model, which it needs;\n"
    "                             exit 0 every one updated, 1 any failed, 2 bad input\n"
    "  fleet ... --lang ru|en     the live table in Russian or English (default)";

namespace {

int usageError(const QString& text)
{
    QTextStream(stderr) << "quelt-cli fleet: " << text << "\nusage: quelt-cli " << Usage
                        << Qt::endl;
    return ExitUsage;
}

// What the words after "fleet" say.
struct FleetRequest
{
    QString action;
    QString file;                 // firmware FILE, apply PROFILE
    QString dir;                  // get --dir
    QString report;               // apply --report
    QStringList named;            // --port, repeatable
    QStringList chosen;           // --ports
    bool all = false;             // --all
    std::optional<uint8_t> model; // --model
    bool russian = false;         // --lang ru
};

std::optional<FleetRequest> parse(const QStringList& args, QString* problem)
{
    QCommandLineParser parser;
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("P"));
    const QCommandLineOption model(QStringLiteral("model"), QString(), QStringLiteral("CODE"));
    const QCommandLineOption dir(QStringLiteral("dir"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption ports(QStringLiteral("ports"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption all(QStringLiteral("all"));
    const QCommandLineOption report(QStringLiteral("report"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption lang(QStringLiteral("lang"), QString(), QStringLiteral("ru|en"),
                                  QStringLiteral("en"));
    parser.addOptions({port, model, dir, ports, all, report, lang});
    if (!parser.parse(QStringList(QStringLiteral("fleet")) + args)) {
        *problem = parser.errorText();
        return std::nullopt;
    }
    FleetRequest request;
    const DeviceOptions& global = DeviceCommands::options();
    QStringList words = parser.positionalArguments();
    request.action = words.isEmpty() ? QString() : words.takeFirst();
    // An option another action takes would be ignored here: refused instead.
    const QList<QCommandLineOption> chosenDevices{ports, all, report, port, model, lang};
    const QHash<QString, QList<QCommandLineOption>> own{
        {QStringLiteral("list"), {port, model, lang}},
        {QStringLiteral("get"), {dir, port, model, lang}},
        {QStringLiteral("apply"), chosenDevices},
        {QStringLiteral("firmware"), chosenDevices},
    };
    if (own.contains(request.action)) {
        QStringList taken;
        for (const QCommandLineOption& option : own.value(request.action))
            taken += option.names();
        for (const QString& name : parser.optionNames()) {
            if (!taken.contains(name)) {
                *problem = QStringLiteral("fleet %1 takes no --%2").arg(request.action, name);
                return std::nullopt;
            }
        }
    }
    const bool takesFile =
        request.action == QLatin1String("firmware") || request.action == QLatin1String("apply");
    if (takesFile && words.size() == 1)
        request.file = words.takeFirst();
    if (!words.isEmpty() || (takesFile && request.file.isEmpty())) {
        *problem = QStringLiteral("unexpected or missing words");
        return std::nullopt;
    }
    request.model = global.model;
    if (parser.isSet(model)) {
        bool ok = false;
        const uint code = parser.value(model).toUInt(&ok);
        if (!ok || !IsDeviceTypeCode(int(code))) {
            *problem = QStringLiteral("--model takes a model code of the catalogue");
            return std::nullopt;
        }
        request.model = static_cast<uint8_t>(code);
    }
    if (!global.port.isEmpty())
        request.named.append(global.port);
    request.named += parser.values(port);
    for (const QString& list : parser.values(ports))
        request.chosen += list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    request.all = parser.isSet(all);
    if (parser.value(lang) != QLatin1String("ru") && parser.value(lang) != QLatin1String("en")) {
        *problem = QStringLiteral("--lang takes ru or en");
        return std::nullopt;
    }
    request.russian = parser.value(lang) == QLatin1String("ru");
    request.dir = parser.value(dir);
    request.report = parser.value(report);
    if (const auto twice = FleetPorts::repeated(request.chosen + request.named)) {
        *problem = QStringLiteral("port %1 is given twice").arg(*twice);
        return std::nullopt;
    }
    return request;
}

// The devices a command works on: those --ports names, or every plugged one.
QList<FleetTarget> targets(const FleetRequest& request)
{
    if (!request.chosen.isEmpty()) {
        QList<FleetTarget> chosen;
        for (const QString& port : request.chosen)
            chosen.append({port, request.model});
        return chosen;
    }
    return FleetPorts::discover(SystemPortEnumerator(), request.named, request.model);
}

// Runs `job` on every device with the live table; false when no port was found.
bool runAll(FleetRun& run, const std::function<void(FleetDevice&)>& job)
{
    if (run.devices().isEmpty()) {
        QTextStream(stderr) << "No device found" << Qt::endl;
        return false;
    }
    run.setStepTimeout(DeviceCommands::options().timeoutSeconds);
    FleetTable table(run, CliOutput::toTerminal());
    run.start(job);
    run.wait();
    table.close();
    return true;
}

int list(const FleetRequest& request)
{
    FleetRun run(targets(request));
    if (run.devices().isEmpty()) {
        QTextStream(stderr) << "No device found" << Qt::endl;
        return ExitLinkFailure;
    }
    run.setStepTimeout(DeviceCommands::options().timeoutSeconds);
    run.start([](FleetDevice& device) { device.identify(); });
    run.wait();
    QList<QStringList> rows{{QStringLiteral("PORT"), QStringLiteral("MODEL"),
                             QStringLiteral("DEVEUI"), QStringLiteral("FIRMWARE"),
                             QStringLiteral("NAME")}};
    for (const FleetDevice* device : run.devices()) {
        const auto model = device->model();
        if (device->outcome() != FleetDevice::Outcome::Identified) {
            const bool silent = device->outcome() == FleetDevice::Outcome::Silent;
            rows.append({device->port(),
                         silent ? QStringLiteral("silent") : QStringLiteral("failed"),
                         QStringLiteral("-"), QStringLiteral("-"),
                         silent ? QStringLiteral("no answer") : device->failure()});
            continue;
        }
        rows.append({device->port(), QString::number(*model),
                     device->devEui().isEmpty() ? QStringLiteral("-") : device->devEui(),
                     device->firmware().isEmpty() ? QStringLiteral("-") : device->firmware(),
                     DeviceCommands::modelName(*model)});
    }
    CliOutput::printText(FleetTable::format(rows, CliOutput::toTerminal()));
    return ExitOk;
}

// The file a device's profile goes to: its DevEUI, or its port's name when the
// model reports none.
QString profileName(const FleetDevice& device)
{
    if (!device.devEui().isEmpty())
        return device.devEui() + QStringLiteral(".json");
    return QStringLiteral("port-%1.json").arg(QFileInfo(device.port()).fileName());
}

int get(const FleetRequest& request)
{
    if (request.dir.isEmpty())
        return usageError(QStringLiteral("--dir is needed"));
    if (!QDir().mkpath(request.dir))
        return usageError(QStringLiteral("cannot make the folder %1").arg(request.dir));
    FleetRun run(targets(request));
    if (!runAll(run, [](FleetDevice& device) { device.readSettings(); }))
        return ExitLinkFailure;
    int status = ExitOk;
    QSet<QString> written;
    QTextStream err(stderr);
    for (const FleetDevice* device : run.devices()) {
        if (device->outcome() != FleetDevice::Outcome::Read) {
            err << device->port() << ": "
                << (device->failure().isEmpty() ? QStringLiteral("no answer") : device->failure())
                << Qt::endl;
            status = ExitLinkFailure;
            continue;
        }
        // Two devices telling one DevEUI must not overwrite each other's profile.
        const QString name = profileName(*device);
        if (written.contains(name)) {
            err << device->port() << ": another device has the DevEUI " << device->devEui()
                << "; its settings are not saved" << Qt::endl;
            status = ExitLinkFailure;
            continue;
        }
        QSaveFile file(QDir(request.dir).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(device->settingsProfile()) < 0 ||
            !file.commit()) {
            err << device->port() << ": cannot write " << file.fileName() << ": "
                << file.errorString() << Qt::endl;
            status = ExitLinkFailure;
            continue;
        }
        written.insert(name);
    }
    return status;
}

// The --report file's format is known before any device is touched.
bool reportNameValid(const FleetRequest& request)
{
    FleetReport::Format format;
    return request.report.isEmpty() || FleetReport::formatOf(request.report, &format);
}

// Writes the --report file, if one was asked for; false once said why.
bool saveReport(const FleetRequest& request, const FleetRun& run, uint8_t model,
                const QVector<uint16_t>& ignored)
{
    QString problem;
    if (request.report.isEmpty() ||
        FleetReport::save(request.report, run.devices(), model, ignored, &problem))
        return true;
    QTextStream(stderr) << "cannot write the report " << request.report << ": " << problem
                        << Qt::endl;
    return false;
}

int firmware(const FleetRequest& request)
{
    if (request.all == !request.chosen.isEmpty())
        return usageError(QStringLiteral("give either --ports P1,P2,... or --all"));
    if (!reportNameValid(request))
        return usageError(QStringLiteral("--report takes a .json or a .csv file"));
    // A firmware file does not say which model it is for: every plugged device
    // of every model would get it.
    if (request.all && !request.model)
        return usageError(
            QStringLiteral("--all needs --model CODE: a firmware file is for one model"));
    const QFileInfo file(request.file);
    if (!file.isFile() || !file.isReadable() || file.size() == 0)
        return usageError(QStringLiteral("%1 is no readable firmware file").arg(request.file));
    FleetRun run(targets(request));
    const QString path = file.absoluteFilePath();
    const DeviceHistory history;
    const bool found = runAll(
        run, [&](FleetDevice& device) { device.updateFirmware(path, request.model, history); });
    if (!saveReport(request, run, request.model.value_or(0), {}) || !found)
        return ExitLinkFailure;
    // With --all a device of another model is not one of those chosen.
    for (const FleetDevice* device : run.devices()) {
        const bool skippedOk = request.all && device->outcome() == FleetDevice::Outcome::Skipped;
        if (device->outcome() != FleetDevice::Outcome::Updated && !skippedOk)
            return ExitLinkFailure;
    }
    return ExitOk;
}

// The profile's model and settings, what stays with each device left out; nothing with
// the reason in *problem.
std::optional<SettingsProfile::Profile> readProfile(const FleetRequest& request, uint8_t* model,
                                                    QString* problem)
{
    QFile file(request.file);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot read %1: %2").arg(request.file, file.errorString());
        return std::nullopt;
    }
    const QByteArray document = file.readAll();
    ParameterJson::Problem parseProblem;
    const auto given = ParameterJson::parseSettings(document, request.model, &parseProblem);
    if (!given) {
        *problem = request.file + QStringLiteral(": ") + ParameterJson::describe(parseProblem);
        return std::nullopt;
    }
    if (!given->model) {
        *problem = request.file + QStringLiteral(": the profile names no model; give --model");
        return std::nullopt;
    }
    *model = *given->model;
    SettingsProfile::Refusal refusal;
    auto profile = SettingsProfile::load(document, *model, &refusal);
    if (!profile) {
        *problem =
            request.file + QStringLiteral(": ") +
            (refusal.problem ? ParameterJson::describe(*refusal.problem)
                             : QStringLiteral("a profile for model %1").arg(refusal.otherModel));
        return std::nullopt;
    }
    return profile;
}

// Devices that tell a DevEUI another device tells too, each with the reason it
// is not written to.
QHash<const FleetDevice*, QString> sharedDevEuis(const QList<FleetDevice*>& devices)
{
    QHash<const FleetDevice*, QString> twins;
    QHash<QString, const FleetDevice*> first;
    for (const FleetDevice* device : devices) {
        if (device->outcome() != FleetDevice::Outcome::Identified || device->devEui().isEmpty())
            continue;
        const FleetDevice* other = first.value(device->devEui());
        if (!other) {
            first.insert(device->devEui(), device);
            continue;
        }
        const QString reason =
            QStringLiteral("%1 and %2 both report the DevEUI %3: neither is written")
                .arg(other->port(), device->port(), device->devEui());
        twins.insert(device, reason);
        if (!twins.contains(other))
            twins.insert(other, reason);
    }
    return twins;
}

int apply(const FleetRequest& request)
{
    if (request.all == !request.chosen.isEmpty())
        return usageError(QStringLiteral("give either --ports P1,P2,... or --all"));
    if (!reportNameValid(request))
        return usageError(QStringLiteral("--report takes a .json or a .csv file"));
    uint8_t model = 0;
    QString problem;
    const std::optional<SettingsProfile::Profile> profile = readProfile(request, &model, &problem);
    if (!profile) {
        QTextStream(stderr) << "quelt-cli fleet: " << problem << Qt::endl;
        return ExitUsage;
    }
    QTextStream err(stderr);
    if (!profile->ignoredIdentity.isEmpty()) {
        QStringList ids;
        for (const uint16_t id : profile->ignoredIdentity)
            ids.append(QString::number(id));
        err << "Ignored in the profile: " << ids.join(QLatin1String(", "))
            << " (keys, addresses and the cellular password; each device keeps its own)"
            << Qt::endl;
    }
    SettingsValues wanted;
    for (const auto& [id, value] : profile->settings.values)
        wanted.insert(id, value);
    // Rules the profile breaks on its own are refused before any device is opened.
    if (const QVector<SettingsRules::Broken> broken =
            SettingsRules::broken(model, wanted, wanted, 0);
        !broken.isEmpty())
        return usageError(
            QStringLiteral("the profile breaks a rule: %1").arg(SettingsRules::describe(broken)));
    FleetRun run(targets(request));
    // Every device tells its DevEUI before any is written: two telling one
    // would get one history folder, and a profile meant for one of them both.
    bool found = runAll(run, [](FleetDevice& device) { device.identify(); });
    const QHash<const FleetDevice*, QString> twins = sharedDevEuis(run.devices());
    for (auto twin = twins.cbegin(); twin != twins.cend(); ++twin)
        err << twin.key()->port() << ": " << twin.value() << Qt::endl;
    DeviceHistory history;
    found = found && runAll(run, [&](FleetDevice& device) {
                if (twins.contains(&device))
                    device.refuse(FleetDevice::Outcome::Failed, twins.value(&device));
                else if (device.outcome() == FleetDevice::Outcome::Silent)
                    device.refuse(FleetDevice::Outcome::Silent, device.failure());
                else
                    device.apply(model, wanted, &history);
            });
    if (!saveReport(request, run, model, profile->ignoredIdentity) || !found)
        return ExitLinkFailure;
    for (const FleetDevice* device : run.devices()) {
        if (device->outcome() != FleetDevice::Outcome::Verified)
            return ExitLinkFailure;
    }
    return ExitOk;
}

} // namespace

int run(const QStringList& args)
{
    QString problem;
    const std::optional<FleetRequest> request = parse(args, &problem);
    if (!request)
        return usageError(problem);
    LabelLanguage language(request->russian);
    language.apply();
    if (request->action == QLatin1String("list"))
        return list(*request);
    if (request->action == QLatin1String("get"))
        return get(*request);
    if (request->action == QLatin1String("firmware"))
        return firmware(*request);
    if (request->action == QLatin1String("apply"))
        return apply(*request);
    return usageError(QStringLiteral("fleet takes list, get, apply or firmware"));
}

} // namespace FleetCommand
