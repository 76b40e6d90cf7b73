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
// What each device keeps as its own: its identity and its cellular password,
// a secret that a profile file would hold in clear.
bool staysWithDevice(uint16_t id);

// The document of the model's settings as the parameter storage holds them.
QByteArray save(const DeviceValues& values, uint8_t model);

struct Profile
{
    ParameterJson::SettingsFile settings; // without what stays with the device
    QVector<uint16_t> ignoredIdentity;    // such ids the document carried
};

// Why a profile was refused: a document problem, or a document for another model.
struct Refusal
{
    std::optional<ParameterJson::Problem> problem;
    uint8_t otherModel = 0;
};

// Reads a profile for `model`. A document naming another model is refused, one
// naming none is checked against `model`; what stays with the device is left out.
std::optional<Profile> load(const QByteArray& json, uint8_t model, Refusal* refusal);

} // namespace SettingsProfile
