#pragma once

#include "tools/devsim/DeviceProfile.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The profile of a real model from the parameter registry and the device
// catalogue: settings at their factory defaults, a plausible state, the given
// firmware text. Nothing for a code no model uses (the reason in *error).
std::optional<DeviceProfile> catalogueProfile(uint8_t model, const QByteArray& firmware,
                                              QString* error);
