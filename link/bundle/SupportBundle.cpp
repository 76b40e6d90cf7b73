#include "link/bundle/SupportBundle.h"

#include "link/bundle/BundleSecrets.h"
#include "params/core/DeviceCatalogue.h"
#include "params/core/DeviceHistory.h"
#include "params/core/ModelParameters.h"
#include "params/core/ModelTable.h"
#include "params/core/ParameterJson.h"
#include "params/core/ParameterRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

const QString DeviceFile = QStringLiteral("device.json");
const QString SettingsFile = QStringLiteral("settings.json");
const QString StateFile = QStringLiteral("state.json");
const QString TraceFile = QStringLiteral("link-trace.txt");
const QString VersionsFile = QStringLiteral("versions.json");
const QString HistoryFolder = QStringLiteral("history/");

SettingsValues keptValues(const DeviceValues& values, const QVector<uint16_t>& ids)
{
    SettingsValues all;
    for (uint16_t id : ids)
        all.insert(id, ParameterJson::storedBytes(values, id));
    return SupportBundle::kept(all);
}

QByteArray document(uint8_t model, const SettingsValues& values)
{
    QJsonObject params;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        params.insert(QString::number(it.key()), QString::fromLatin1(it.value().toHex().toUpper()));
    return QJsonDocument(
               QJsonObject{{QStringLiteral("model"), model}, {QStringLiteral("params"), params}})
        .toJson(QJsonDocument::Indented);
}

// A history entry as the bundle keeps it: whatever an older program may have
// written into it, the values the bundle leaves out are dropped.
QByteArray historyDocument(const QByteArray& stored)
{
    QJsonObject entry = QJsonDocument::fromJson(stored).object();
    QJsonObject params = entry.value(QStringLiteral("params")).toObject();
    for (const QString& id : params.keys()) {
        bool isNumber = false;
        const uint number = id.toUInt(&isNumber);
        if (!isNumber || number > 0xFFFF || BundleSecrets::leftOut(uint16_t(number)))
            params.remove(id);
    }
    entry.insert(QStringLiteral("params"), params);
    return QJsonDocument(entry).toJson(QJsonDocument::Indented);
}

bool refuse(QString* error, const QString& file, const QString& why)
{
    *error = QStringLiteral("%1: %2").arg(file, why);
    return false;
}

// A state document: every id a state value of the registry, every value of its size.
bool parseState(const QByteArray& json, SettingsValues* state, QString* error)
{
    const QJsonObject params =
        QJsonDocument::fromJson(json).object().value(QStringLiteral("params")).toObject();
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        bool isNumber = false;
        const uint id = it.key().toUInt(&isNumber);
        const uint16_t position =
            isNumber && id <= 0xFFFF ? GetParamIndex(uint16_t(id)) : InvalidParamPosition;
        const QByteArray value = QByteArray::fromHex(it.value().toString().toLatin1());
        if (GetParamKind(position) != State)
            return refuse(error, StateFile, QStringLiteral("%1 is no state value").arg(it.key()));
        if (value.size() != GetParamSize(position) ||
            it.value().toString().size() != 2 * value.size())
            return refuse(error, StateFile,
                          QStringLiteral("the value of %1 is not %2 bytes in hexadecimal")
                              .arg(it.key())
                              .arg(GetParamSize(position)));
        if (!BundleSecrets::leftOut(uint16_t(id)))
            state->insert(uint16_t(id), value);
    }
    return true;
}

bool parseDevice(const QByteArray& json, SupportBundle* bundle, QString* error)
{
    const QJsonObject device = QJsonDocument::fromJson(json).object();
    const int model = device.value(QStringLiteral("model")).toInt(-1);
    if (!IsDeviceTypeCode(model))
        return refuse(error, DeviceFile, QStringLiteral("no model code of the catalogue"));
    static const QRegularExpression sixteenHexDigits(QStringLiteral("^[0-9A-F]{16}$"));
    bundle->model = uint8_t(model);
    bundle->firmware = device.value(QStringLiteral("firmware")).toString();
    bundle->devEui = device.value(QStringLiteral("deveui")).toString();
    if (!sixteenHexDigits.match(bundle->devEui).hasMatch())
        return refuse(error, DeviceFile, QStringLiteral("the DevEUI is not 16 hexadecimal digits"));
    return true;
}

bool parseSettings(const QByteArray& json, SupportBundle* bundle, QString* error)
{
    ParameterJson::Problem problem;
    const std::optional<ParameterJson::SettingsFile> file =
        ParameterJson::parseSettings(json, bundle->model, &problem);
    if (!file)
        return refuse(error, SettingsFile, ParameterJson::describe(problem));
    if (file->model != bundle->model)
        return refuse(error, SettingsFile,
                      QStringLiteral("the settings are for model %1, the device is model %2")
                          .arg(int(file->model.value_or(0)))
                          .arg(bundle->model));
    for (const auto& value : file->values) {
        if (!BundleSecrets::leftOut(value.first))
            bundle->settings.insert(value.first, value.second);
    }
    return true;
}

} // namespace

SupportBundle SupportBundle::collect(const DeviceValues& values, uint8_t model,
                                     const DeviceHistory& deviceHistory, const QStringList& trace)
{
    SupportBundle bundle;
    bundle.model = model;
    const QByteArray firmware = ParameterJson::storedBytes(values, StateId::Firmware);
    bundle.firmware = QString::fromUtf8(firmware.left(firmware.indexOf('\0')));
    bundle.devEui =
        QString::fromLatin1(ParameterJson::storedBytes(values, StateId::DevEui).toHex().toUpper());
    bundle.settings = keptValues(values, ModelSettingIds(model));
    bundle.state =
        keptValues(values, ModelStateIds(model) + QVector<uint16_t>{StateId::FrequencyPlanMask});
    for (const DeviceHistory::Entry& entry : deviceHistory.entries(bundle.devEui)) {
        QFile file(entry.path);
        if (file.open(QIODevice::ReadOnly))
            bundle.history.insert(QFileInfo(entry.path).fileName(),
                                  historyDocument(file.readAll()));
    }
    bundle.trace = trace;
    return bundle;
}

SettingsValues SupportBundle::kept(const SettingsValues& values)
{
    SettingsValues kept;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!BundleSecrets::leftOut(it.key()))
            kept.insert(it.key(), it.value());
    }
    return kept;
}

QJsonObject SupportBundle::runningVersions(const QString& program)
{
    return QJsonObject{
        {QStringLiteral("program"), program},
        {QStringLiteral("program_version"), QStringLiteral(QUELT_VERSION)},
        {QStringLiteral("qt_built"), QStringLiteral(QT_VERSION_STR)},
        {QStringLiteral("qt_running"), QString::fromLatin1(qVersion())},
        {QStringLiteral("system"), QSysInfo::prettyProductName()},
        {QStringLiteral("kernel"),
         QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()},
        {QStringLiteral("architecture"), QSysInfo::currentCpuArchitecture()},
    };
}

BundleArchive::Files SupportBundle::files() const
{
    const char* name = DeviceModelName(static_cast<EDeviceType>(modelRow(model).chooserCode));
    BundleArchive::Files files;
    files.insert(DeviceFile, QJsonDocument(QJsonObject{{QStringLiteral("model"), model},
                                                       {QStringLiteral("name"),
                                                        name ? QJsonValue(QString::fromUtf8(name))
                                                             : QJsonValue()},
                                                       {QStringLiteral("firmware"), firmware},
                                                       {QStringLiteral("deveui"), devEui}})
                                 .toJson(QJsonDocument::Indented));
    files.insert(SettingsFile, document(model, settings));
    files.insert(StateFile, document(model, state));
    for (auto it = history.cbegin(); it != history.cend(); ++it)
        files.insert(HistoryFolder + it.key(), it.value());
    files.insert(TraceFile, trace.isEmpty()
                                ? QByteArray()
                                : (trace.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    files.insert(VersionsFile, QJsonDocument(versions).toJson(QJsonDocument::Indented));
    return files;
}

std::optional<SupportBundle> SupportBundle::fromFiles(const BundleArchive::Files& files,
                                                      QString* error)
{
    for (const QString& needed : {DeviceFile, SettingsFile, StateFile}) {
        if (!files.contains(needed)) {
            *error = QStringLiteral("%1 is missing").arg(needed);
            return std::nullopt;
        }
    }
    SupportBundle bundle;
    if (!parseDevice(files.value(DeviceFile), &bundle, error) ||
        !parseSettings(files.value(SettingsFile), &bundle, error) ||
        !parseState(files.value(StateFile), &bundle.state, error))
        return std::nullopt;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.key().startsWith(HistoryFolder))
            bundle.history.insert(it.key().mid(HistoryFolder.size()), it.value());
    }
    bundle.trace =
        QString::fromUtf8(files.value(TraceFile)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    bundle.versions = QJsonDocument::fromJson(files.value(VersionsFile)).object();
    return bundle;
}
