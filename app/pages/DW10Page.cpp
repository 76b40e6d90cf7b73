#include "app/pages/DW10Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"
#include "params/widgets/SettingsCodecs.h"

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

// The page has no time zone box.
PageBindings DW10Page::bindings() const
{
    using namespace SettingsCodecs;
    return periodBoxes(ui.DW10_TransmissionPeriod, ui.DW10_CollectionPeriod, nullptr) +
           PageBindings{{ui.DW10_GuardInput1Setting, 38, &box},
                        {ui.DW10_GuardInput2Setting, 39, &box},
                        {ui.DW10_AlarmThreshold, 43, &box}};
}
