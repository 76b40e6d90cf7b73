#include "link/fleet/FleetReport.h"

#include "link/core/VerifiedWrite.h"
#include "link/fleet/FleetDevice.h"
#include "params/core/CsvField.h"
#include "params/core/SettingsChanges.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSaveFile>

namespace FleetReport {

namespace {

QString outcomeWord(FleetDevice::Outcome outcome)
{
    return QString::fromLatin1(QMetaEnum::fromType<FleetDevice::Outcome>().valueToKey(int(outcome)))
        .toLower();
}

QVector<uint16_t> changedIds(const FleetDevice& device)
{
    QVector<uint16_t> ids;
    if (const auto& result = device.writeResult()) {
        for (const SettingChange& change : result->changes)
            ids.append(change.id);
    }
    return ids;
}

QVector<ReadBackValue> readBack(const FleetDevice& device, bool kept)
{
    QVector<ReadBackValue> values;
    if (const auto& result = device.writeResult()) {
        for (const ReadBackValue& value : result->readBack) {
            if (value.kept() == kept)
                values.append(value);
        }
    }
    return values;
}

QJsonArray idArray(const QVector<uint16_t>& ids)
{
    QJsonArray array;
    for (uint16_t id : ids)
        array.append(int(id));
    return array;
}

QString idList(const QVector<uint16_t>& ids)
{
    QStringList words;
    for (uint16_t id : ids)
        words.append(QString::number(id));
    return words.join(QLatin1Char(' '));
}

QVector<uint16_t> idsOf(const QVector<ReadBackValue>& values)
{
    QVector<uint16_t> ids;
    for (const ReadBackValue& value : values)
        ids.append(value.id);
    return ids;
}

QString seconds(const FleetDevice& device)
{
    return QString::number(double(device.elapsedMs()) / 1000.0, 'f', 1);
}

} // namespace

bool formatOf(const QString& path, Format* format)
{
    if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        *format = Format::Json;
    else if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        *format = Format::Csv;
    else
        return false;
    return true;
}

QByteArray json(const QList<FleetDevice*>& devices, uint8_t model, const QVector<uint16_t>& ignored)
{
    QJsonArray rows;
    for (const FleetDevice* device : devices) {
        QJsonArray differing;
        for (const ReadBackValue& value : readBack(*device, false)) {
            differing.append(QJsonObject{
                {QStringLiteral("id"), int(value.id)},
                {QStringLiteral("written"), SettingsChanges::shown(value.id, value.written)},
                {QStringLiteral("read"), SettingsChanges::shown(value.id, value.readBack)}});
        }
        const auto deviceModel = device->model();
        rows.append(QJsonObject{
            {QStringLiteral("port"), device->port()},
            {QStringLiteral("model"), deviceModel ? QJsonValue(*deviceModel) : QJsonValue()},
            {QStringLiteral("deveui"),
             device->devEui().isEmpty() ? QJsonValue() : QJsonValue(device->devEui())},
            {QStringLiteral("outcome"), outcomeWord(device->outcome())},
            {QStringLiteral("failure"),
             device->failure().isEmpty() ? QJsonValue() : QJsonValue(device->failure())},
            {QStringLiteral("seconds"), seconds(*device).toDouble()},
            {QStringLiteral("changed"), idArray(changedIds(*device))},
            {QStringLiteral("verified"), idArray(idsOf(readBack(*device, true)))},
            {QStringLiteral("differing"), differing},
        });
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("model"), int(model)},
                                     {QStringLiteral("ignored"), idArray(ignored)},
                                     {QStringLiteral("devices"), rows}})
        .toJson(QJsonDocument::Indented);
}

QByteArray csv(const QList<FleetDevice*>& devices)
{
    QString text =
        QStringLiteral("port,model,deveui,outcome,seconds,changed,verified,differing,failure\n");
    for (const FleetDevice* device : devices) {
        const auto deviceModel = device->model();
        const QStringList fields{device->port(),
                                 deviceModel ? QString::number(*deviceModel) : QString(),
                                 device->devEui(),
                                 outcomeWord(device->outcome()),
                                 seconds(*device),
                                 idList(changedIds(*device)),
                                 idList(idsOf(readBack(*device, true))),
                                 idList(idsOf(readBack(*device, false))),
                                 device->failure()};
        QStringList quoted;
        for (const QString& field : fields)
            quoted.append(CsvField::of(field));
        text += quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

bool save(const QString& path, const QList<FleetDevice*>& devices, uint8_t model,
          const QVector<uint16_t>& ignored, QString* error)
{
    Format format = Format::Json;
    if (!formatOf(path, &format)) {
        *error = QStringLiteral("a report is a .json or a .csv file");
        return false;
    }
    QSaveFile file(path);
    const QByteArray content =
        format == Format::Json ? json(devices, model, ignored) : csv(devices);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace FleetReport
