#include "app/pages/LX9Page.h"

#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"

void LX9Page::applyRules()
{
    ui.LX9_GenerateAlarmOnMovement->setEnabled(
        StoredValue::number<uint8_t>(ParamId::AccelerometerOff) == 0);
}
