#pragma once

#include "params/core/SettingsProfile.h"

#include <QString>
#include <cstdint>

// The user's words for models and for refused settings profiles, shared by the
// window and the devices dialog.
namespace ProfileTexts {

// The model's name as the model chooser gives it.
QString modelName(uint8_t code);
// Why a profile was refused when it was loaded for `model`.
QString refusal(const SettingsProfile::Refusal& refusal, uint8_t model);

} // namespace ProfileTexts
