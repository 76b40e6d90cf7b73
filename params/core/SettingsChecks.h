#pragma once

#include <cstdint>

struct DeviceValues;

// The checks a model's stored settings must pass before they are sent: every
// low limit below its high limit. True for models without such limits.
bool settingsLimitsOrdered(const DeviceValues& values, uint8_t deviceCode, int firmwareMajor);
