#include "params/core/SettingsChecks.h"

#include "params/core/DeviceCatalogue.h"
#include "params/core/DeviceValues.h"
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
    switch (deviceCode) {
    case TK60: // the current limits exist from the first firmware with a version number
        return firmwareMajor <= 0 || below(values, 85, 86, false);
    case MU10: // temperature, humidity, noise, light, CO2
        return below(values, 80, 81, true) && below(values, 88, 89, true) &&
               below(values, 115, 116, false) && below(values, 117, 118, false) &&
               below(values, 119, 120, false);
    default:
        return true;
    }
}
