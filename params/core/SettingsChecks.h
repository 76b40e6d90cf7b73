#pragma once

#include <cstdint>

// The checks a model's stored settings must pass before they are sent: every
// low limit below its high limit. True for models without such limits.
bool settingsLimitsOrdered(uint8_t deviceCode, int firmwareMajor);
