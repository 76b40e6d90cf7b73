#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>
#include <utility>

// The JSON form of a model's parameters, {"model": CODE, "params": {"ID": "HEX"}},
// with each value the upper-case hexadecimal of its stored bytes.
namespace ParameterJson {

// The bytes the parameter storage holds for the id.
QByteArray storedBytes(uint16_t id);

QVector<uint16_t> settingIds(uint8_t model); // registry order
QVector<uint16_t> stateIds(uint8_t model);   // poll order

// The given ids with their values from the parameter storage.
QJsonObject fromStorage(uint8_t model, const QVector<uint16_t>& ids);

struct SettingsFile
{
    uint8_t model = 0;
    QVector<std::pair<uint16_t, QByteArray>> values;
};

// Reads a settings file for `model` (or for the model the file names). Every id
// must be a setting of the model and every value exactly its size; otherwise
// nothing, with the offending id named in *error.
std::optional<SettingsFile> parseSettings(const QByteArray& json, uint8_t model, QString* error);

// Puts the values into the parameter storage.
void store(const SettingsFile& settings);

} // namespace ParameterJson
