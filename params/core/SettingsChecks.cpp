#include "params/core/SettingsChecks.h"

#include "params/core/DeviceCatalogue.h"
#include "params/core/StoredParameter.h"

namespace {

bool below(uint16_t lowId, uint16_t highId, bool isSigned)
{
    return StoredParameter::decode(StoredParameter::bytes(lowId), isSigned) <
           StoredParameter::decode(StoredParameter::bytes(highId), isSigned);
}

} // namespace

bool settingsLimitsOrdered(uint8_t deviceCode, int firmwareMajor)
{
    switch (deviceCode) {
    case TK60: // the current limits exist from the first firmware with a version number
        return firmwareMajor <= 0 || below(85, 86, false);
    case MU10: // temperature, humidity, noise, light, CO2
        return below(80, 81, true) && below(88, 89, true) && below(115, 116, false) &&
               below(117, 118, false) && below(119, 120, false);
    default:
        return true;
    }
}
