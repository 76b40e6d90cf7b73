#pragma once

#include "params/core/DeviceValues.h"
#include "params/core/ParameterJson.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>
#include <cstdint>

// A model's settings by id, as one side holds them: the device, the pages, a
// profile or a history entry.
using SettingsValues = QMap<uint16_t, QByteArray>;

// One setting whose value on the device differs from the one to write.
struct SettingChange
{
    uint16_t id = 0;
    QByteArray onDevice;
    QByteArray toWrite;
};

// How one written setting came back when the device was read again.
struct ReadBackValue
{
    uint16_t id = 0;
    QByteArray written;
    QByteArray readBack; // empty: the device's answer was dropped
    bool kept() const { return readBack == written; }
};

namespace SettingsChanges {

// Keys, addresses (57 to 61) and the cellular password (76): never shown, logged
// or kept in a file in clear.
bool isSecret(uint16_t id);

// The ids of `wanted` whose value differs from `device`, in id order. An id the
// device side lacks counts as changed.
QVector<SettingChange> diff(const SettingsValues& device, const SettingsValues& wanted);

// A value as a person may see it: upper-case hexadecimal, or asterisks for a secret.
QString shown(uint16_t id, const QByteArray& value);

// The ids among the read-back values that did not come back as written.
QVector<uint16_t> differing(const QVector<ReadBackValue>& values);

// The model's settings as the parameter storage holds them.
SettingsValues fromStorage(const DeviceValues& stored, uint8_t model);
// The values a settings document gives.
SettingsValues fromFile(const ParameterJson::SettingsFile& file);

// Puts the values into the parameter storage; false (and nothing stored) when
// one of them is not a parameter of its exact size.
bool toStorage(DeviceValues& stored, const SettingsValues& values);

} // namespace SettingsChanges
