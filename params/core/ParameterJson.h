#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>
#include <utility>

struct DeviceValues;

// The JSON form of a model's parameters, {"model": CODE, "params": {"ID": "HEX"}},
// with each value the upper-case hexadecimal of its stored bytes. quelt-cli
// reads and writes it, and the window keeps settings profiles in it.
namespace ParameterJson {

// The bytes the parameter storage holds for the id.
QByteArray storedBytes(const DeviceValues& values, uint16_t id);

// The given ids with their values from the parameter storage.
QJsonObject fromStorage(const DeviceValues& values, uint8_t model, const QVector<uint16_t>& ids);

struct SettingsFile
{
    std::optional<uint8_t> model;
    QVector<std::pair<uint16_t, QByteArray>> values;
};

// Why a document was refused; callers word it for their own readers.
struct Problem
{
    enum Kind
    {
        NotJson,     // detail: the parser's message
        NotSettings, // no "params" object
        BadModel,    // "model" is no model code
        NotASetting, // id (detail) is not a setting of `model`
        NotAnId,     // detail is no parameter id
        WrongValue,  // value of `id` is not `size` bytes in hexadecimal
        TooLarge,    // more bytes than any settings document has (MaxDocumentSize)
    };
    Kind kind = NotJson;
    QString detail;
    uint16_t id = 0;
    int size = 0;
    uint8_t model = 0;
};

// Every setting of a model written out is a few kilobytes; a file far larger
// is something else and is refused before it is parsed.
constexpr int MaxDocumentSize = 1024 * 1024;

// The problem in English, as the command line reports it.
QString describe(const Problem& problem);

// Reads a settings file for the model it names, else for `model`. Every id must
// be a setting of that model and every value exactly its size; otherwise
// nothing, with the offending id named in *problem. With no model known at all
// only the form is checked: ids are numbers, values hexadecimal bytes.
std::optional<SettingsFile> parseSettings(const QByteArray& json, std::optional<uint8_t> model,
                                          Problem* problem);

// Puts the values into the parameter storage.
void store(DeviceValues& values, const SettingsFile& settings);

} // namespace ParameterJson
