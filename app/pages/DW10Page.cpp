#include "app/pages/DW10Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"

using StoredValue::number;

void DW10Page::showState(const StateView& view)
{
    // Only the DW10 firmware of major version 1 reports its Hall sensors this way.
    if (view.firmwareMajor != 1)
        return;
    ui.DW10_Hall1StateLabel->setText(
        StateTexts::hallSensorText(number<uint8_t>(view.values, StateId::Hall1)));
    ui.DW10_Hall2StateLabel->setText(
        StateTexts::hallSensorText(number<uint8_t>(view.values, StateId::Hall2)));
}

void DW10Page::clearState()
{
    for (QLabel* label : {ui.DW10_Hall1StateLabel, ui.DW10_Hall2StateLabel})
        label->clear();
}
