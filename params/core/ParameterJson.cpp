#include "params/core/ParameterJson.h"

#include "params/core/ParameterRegistry.h"
#include "params/core/StoredParameter.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

namespace ParameterJson {

QByteArray storedBytes(const DeviceValues& values, uint16_t id)
{
    return StoredParameter::bytes(values, id);
}

QJsonObject fromStorage(const DeviceValues& values, uint8_t model, const QVector<uint16_t>& ids)
{
    QJsonObject params;
    for (uint16_t id : ids)
        params.insert(QString::number(id),
                      QString::fromLatin1(storedBytes(values, id).toHex().toUpper()));
    return QJsonObject{{QStringLiteral("model"), model}, {QStringLiteral("params"), params}};
}

QString describe(const Problem& problem)
{
    switch (problem.kind) {
    case Problem::NotJson:
        return QStringLiteral("not JSON: %1").arg(problem.detail);
    case Problem::NotSettings:
        return QStringLiteral("expected {\"model\": CODE, \"params\": {\"ID\": \"HEX\"}}");
    case Problem::BadModel:
        return QStringLiteral("\"model\" must be a model code");
    case Problem::NotASetting:
        return QStringLiteral("parameter %1 is not a setting of model %2")
            .arg(problem.detail)
            .arg(problem.model);
    case Problem::NotAnId:
        return QStringLiteral("parameter %1 is not a parameter id").arg(problem.detail);
    case Problem::WrongValue:
        return QStringLiteral("parameter %1 takes %2 byte(s): %3 hexadecimal digits")
            .arg(problem.id)
            .arg(problem.size)
            .arg(2 * problem.size);
    case Problem::TooLarge:
        return QStringLiteral("larger than %1 KB, which no settings document is")
            .arg(MaxDocumentSize / 1024);
    }
    return {};
}

std::optional<SettingsFile> parseSettings(const QByteArray& json, std::optional<uint8_t> model,
                                          Problem* problem)
{
    const auto refuse = [problem](Problem found) -> std::optional<SettingsFile> {
        *problem = std::move(found);
        return std::nullopt;
    };
    if (json.size() > MaxDocumentSize)
        return refuse({Problem::TooLarge, {}, 0, 0, 0});
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    const QJsonObject root = document.object();
    if (parseError.error != QJsonParseError::NoError)
        return refuse({Problem::NotJson, parseError.errorString()});
    if (!document.isObject() || !root.value(QStringLiteral("params")).isObject())
        return refuse({Problem::NotSettings, {}});
    SettingsFile settings;
    settings.model = model;
    if (root.contains(QStringLiteral("model"))) {
        const int named = root.value(QStringLiteral("model")).toInt(-1);
        if (named < 1 || named > 255)
            return refuse({Problem::BadModel, {}});
        settings.model = static_cast<uint8_t>(named);
    }
    static const QRegularExpression hexBytes(QStringLiteral("^(?:[0-9A-Fa-f]{2})*$"));
    const QJsonObject params = root.value(QStringLiteral("params")).toObject();
    for (auto it = params.begin(); it != params.end(); ++it) {
        bool isNumber = false;
        const uint id = it.key().toUInt(&isNumber);
        const bool known = settings.model.has_value();
        if (!isNumber || id > 0xFFFF)
            return refuse({known ? Problem::NotASetting : Problem::NotAnId, it.key(), 0, 0,
                           settings.model.value_or(0)});
        if (known && !IsParamOfDevice(*settings.model, static_cast<uint16_t>(id)))
            return refuse({Problem::NotASetting, it.key(), uint16_t(id), 0, *settings.model});
        const int size = GetParamSize(GetParamIndex(static_cast<uint16_t>(id)));
        const QString hex = it.value().toString();
        if (!it.value().isString() || !hexBytes.match(hex).hasMatch() ||
            (known && hex.size() != 2 * size))
            return refuse(
                {Problem::WrongValue, it.key(), uint16_t(id), size, settings.model.value_or(0)});
        settings.values.append({static_cast<uint16_t>(id), QByteArray::fromHex(hex.toLatin1())});
    }
    return settings;
}

void store(DeviceValues& values, const SettingsFile& settings)
{
    // A file read without a model was checked for its form only: an id or a size
    // the registry does not know is skipped rather than written past its bytes.
    for (const auto& [id, bytes] : settings.values)
        StoredParameter::store(values, id, bytes);
}

} // namespace ParameterJson
