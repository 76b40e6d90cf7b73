#pragma once

#include "params/core/ParameterJson.h"

#include <QByteArray>
#include <QVector>
#include <cstdint>
#include <optional>

// A settings profile: one model's settings as quelt-cli's settings document,
// without what makes a device itself (its keys and addresses), so one profile
// can be written to many devices.
namespace SettingsProfile {

// AppEUI, AppKey, NwkSKey, AppSKey and DevAddr.
bool isDeviceIdentity(uint16_t id);

// The document of the model's settings as the parameter storage holds them.
QByteArray save(const DeviceValues& values, uint8_t model);

struct Profile
{
    ParameterJson::SettingsFile settings; // without identity values
    QVector<uint16_t> ignoredIdentity;    // identity ids the document carried
};

// Why a profile was refused: a document problem, or a document for another model.
struct Refusal
{
    std::optional<ParameterJson::Problem> problem;
    uint8_t otherModel = 0;
};

// Reads a profile for `model`. A document naming another model is refused, one
// naming none is checked against `model`; identity values are left out.
std::optional<Profile> load(const QByteArray& json, uint8_t model, Refusal* refusal);

} // namespace SettingsProfile
