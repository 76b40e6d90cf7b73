#include "params/core/SettingsChecks.h"

#include "params/core/DeviceValues.h"
#include "params/core/ModelTable.h"
#include "params/core/StoredParameter.h"

namespace {

bool below(const DeviceValues& values, uint16_t lowId, uint16_t highId, bool isSigned)
{
    return StoredParameter::decode(StoredParameter::bytes(values, lowId), isSigned) <
           StoredParameter::decode(StoredParameter::bytes(values, highId), isSigned);
}

} // namespace

bool settingsLimitsOrdered(const DeviceValues& values, uint8_t deviceCode, int firmwareMajor)
{
    for (const OrderedLimits& limits : orderedLimits(deviceCode)) {
        if (limits.versionedFirmwareOnly && firmwareMajor <= 0)
            continue;
        if (!below(values, limits.low, limits.high, limits.isSigned))
            return false;
    }
    return true;
}
