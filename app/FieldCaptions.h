#pragma once

#include "params/widgets/SettingsBindings.h"

#include <QString>
#include <cstdint>

// The caption the pages show for a setting of the model: the text of the label
// whose buddy is a field bound to the setting on the common page or the model's
// page (or, for settings those do not show, on the PK-28 or hub page); empty when
// no field with a caption edits it.
QString fieldCaption(const SettingsPagesBindings& pages, uint8_t model, uint16_t id);
