#include "production/ledger/NetworkServerExport.h"

#include "production/ledger/KeyWrap.h"
#include "production/ledger/LedgerExport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Device ids are lower case with hyphens; the DevEUI makes them unique.
QString deviceId(const ProgrammedRecord& record)
{
    return QStringLiteral("eui-") + record.devEui.toLower();
}

QString jsonLine(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) +
           QLatin1Char('\n');
}

std::optional<QJsonObject> ttsRootKeys(const ProgrammedRecord& record,
                                       const NetworkServerExport::JsonKeys& keys)
{
    if (keys.wrapKey.isEmpty())
        return QJsonObject{
            {QStringLiteral("app_key"), QJsonObject{{QStringLiteral("key"), record.appKey}}}};
    const QByteArray wrapped =
        KeyWrap::wrap(keys.wrapKey, QByteArray::fromHex(record.appKey.toLatin1()));
    if (wrapped.isEmpty())
        return std::nullopt;
    return QJsonObject{
        {QStringLiteral("app_key"),
         QJsonObject{{QStringLiteral("encrypted_key"), QString::fromLatin1(wrapped.toBase64())},
                     {QStringLiteral("kek_label"), keys.kekLabel}}}};
}

} // namespace

QString NetworkServerExport::deviceName(const ProgrammedRecord& record, const ModelNames& models)
{
    const QString model = models.value(record.devEui);
    return model.isEmpty() ? record.devEui : model + QLatin1Char(' ') + record.devEui;
}

QString NetworkServerExport::ttsCsv(const QList<ProgrammedRecord>& records,
                                    const ModelNames& models, const TtsDeviceSettings& settings,
                                    bool withKeys)
{
    const QChar semicolon(QLatin1Char(';'));
    QStringList header{QStringLiteral("id"),
                       QStringLiteral("dev_eui"),
                       QStringLiteral("join_eui"),
                       QStringLiteral("name"),
                       QStringLiteral("frequency_plan_id"),
                       QStringLiteral("lorawan_version"),
                       QStringLiteral("lorawan_phy_version")};
    if (withKeys)
        header.append(QStringLiteral("app_key"));
    QString text = LedgerExport::csvRow(header, semicolon);
    for (const ProgrammedRecord& record : records) {
        QStringList fields{deviceId(record),       record.devEui,
                           record.appEui,          deviceName(record, models),
                           settings.frequencyPlan, settings.lorawanVersion,
                           settings.phyVersion};
        if (withKeys)
            fields.append(record.appKey);
        text += LedgerExport::csvRow(fields, semicolon);
    }
    return text;
}

std::optional<QString> NetworkServerExport::ttsJson(const QList<ProgrammedRecord>& records,
                                                    const ModelNames& models,
                                                    const TtsDeviceSettings& settings,
                                                    const JsonKeys& keys)
{
    QString text;
    for (const ProgrammedRecord& record : records) {
        QJsonObject device{
            {QStringLiteral("ids"), QJsonObject{{QStringLiteral("device_id"), deviceId(record)},
                                                {QStringLiteral("dev_eui"), record.devEui},
                                                {QStringLiteral("join_eui"), record.appEui}}},
            {QStringLiteral("name"), deviceName(record, models)},
            {QStringLiteral("frequency_plan_id"), settings.frequencyPlan},
            {QStringLiteral("lorawan_version"), settings.lorawanVersion},
            {QStringLiteral("lorawan_phy_version"), settings.phyVersion},
            {QStringLiteral("supports_join"), true}};
        if (keys.included) {
            const std::optional<QJsonObject> rootKeys = ttsRootKeys(record, keys);
            if (!rootKeys)
                return std::nullopt;
            device.insert(QStringLiteral("root_keys"), *rootKeys);
        }
        text += jsonLine(device);
    }
    return text;
}

QString NetworkServerExport::chirpStackJson(const QList<ProgrammedRecord>& records,
                                            const ModelNames& models,
                                            const ChirpStackTarget& target, bool withKeys)
{
    QString text;
    for (const ProgrammedRecord& record : records) {
        QJsonObject line{
            {QStringLiteral("device"),
             QJsonObject{{QStringLiteral("devEui"), record.devEui},
                         {QStringLiteral("name"), deviceName(record, models)},
                         {QStringLiteral("joinEui"), record.appEui},
                         {QStringLiteral("applicationId"), target.applicationId},
                         {QStringLiteral("deviceProfileId"), target.deviceProfileId}}}};
        if (withKeys)
            line.insert(QStringLiteral("deviceKeys"),
                        QJsonObject{{QStringLiteral("devEui"), record.devEui},
                                    {QStringLiteral("nwkKey"), record.appKey}});
        text += jsonLine(line);
    }
    return text;
}

bool NetworkServerExport::isUuid(const QString& text)
{
    static const QRegularExpression uuid(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return uuid.match(text).hasMatch();
}
