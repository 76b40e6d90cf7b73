#include "params/core/SettingsChecks.h"

#include "params/core/SettingsChanges.h"
#include "params/core/SettingsRules.h"

bool settingsLimitsOrdered(const DeviceValues& values, uint8_t deviceCode, int firmwareMajor)
{
    const SettingsValues settings = SettingsChanges::fromStorage(values, deviceCode);
    return SettingsRules::broken(deviceCode, settings, settings, firmwareMajor).isEmpty();
}
