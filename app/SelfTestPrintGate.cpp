#include "app/SelfTestPrintGate.h"

namespace {

// The gas-meter sensors run their own production path.
bool printsProductLabel(uint8_t deviceType)
{
    return deviceType != 16 && deviceType != 50;
}

} // namespace

bool SelfTestPrintGate::Update(uint8_t selfTestState, uint8_t deviceType)
{
    switch (selfTestState) {
    case Running:
        selfTestPrintArmed = true;
        return false;
    case Failed:
        selfTestPrintArmed = false;
        return false;
    case Passed:
        if (!selfTestPrintArmed || !printsProductLabel(deviceType))
            return false;
        selfTestPrintArmed = false;
        return true;
    default:
        return false;
    }
}
