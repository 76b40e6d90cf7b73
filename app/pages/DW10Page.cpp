#include "app/pages/DW10Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"

using StoredValue::number;

void DW10Page::showState(const StateView& view)
{
    QLabel* const halls[] = {ui.DW10_Hall1StateLabel, ui.DW10_Hall2StateLabel};
    for (QLabel* hall : halls)
        hall->setEnabled(view.firmwareMajor > 0);
    // The oldest firmware reports no Hall sensors; only major version 1 reports
    // them this way.
    if (view.firmwareMajor == 0) {
        for (QLabel* hall : halls)
            hall->setText(StateTexts::updateFirmwareText());
        return;
    }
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
