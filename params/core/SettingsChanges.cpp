#include "params/core/SettingsChanges.h"

#include "params/core/ModelParameters.h"
#include "params/core/ParameterIds.h"
#include "params/core/SettingsProfile.h"
#include "params/core/StoredParameter.h"

namespace SettingsChanges {

bool isSecret(uint16_t id)
{
    return SettingsProfile::staysWithDevice(id);
}

QVector<SettingChange> diff(const SettingsValues& device, const SettingsValues& wanted)
{
    QVector<SettingChange> changes;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QByteArray onDevice = device.value(it.key());
        if (!device.contains(it.key()) || onDevice != it.value())
            changes.append({it.key(), onDevice, it.value()});
    }
    return changes;
}

QString shown(uint16_t id, const QByteArray& value)
{
    if (isSecret(id))
        return QStringLiteral("********");
    return QString::fromLatin1(value.toHex().toUpper());
}

QVector<uint16_t> differing(const QVector<ReadBackValue>& values)
{
    QVector<uint16_t> ids;
    for (const ReadBackValue& value : values) {
        if (!value.kept())
            ids.append(value.id);
    }
    return ids;
}

SettingsValues fromStorage(const DeviceValues& stored, uint8_t model)
{
    SettingsValues values;
    for (uint16_t id : ModelSettingIds(model))
        values.insert(id, StoredParameter::bytes(stored, id));
    return values;
}

SettingsValues fromFile(const ParameterJson::SettingsFile& file)
{
    SettingsValues values;
    for (const auto& [id, bytes] : file.values)
        values.insert(id, bytes);
    return values;
}

bool toStorage(DeviceValues& stored, const SettingsValues& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (StoredParameter::bytes(stored, it.key()).size() != it.value().size() ||
            it.value().isEmpty())
            return false;
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        StoredParameter::store(stored, it.key(), it.value());
    return true;
}

} // namespace SettingsChanges
