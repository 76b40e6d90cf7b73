#include "app/SelfTestPrintGate.h"

#include "params/core/ModelTable.h"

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
        if (!selfTestPrintArmed || modelRow(deviceType).keysLabelsOnly)
            return false;
        selfTestPrintArmed = false;
        return true;
    default:
        return false;
    }
}
