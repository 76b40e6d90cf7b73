#include "app/pages/AC10Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"
#include "params/widgets/SettingsCodecs.h"

using StoredValue::number;

void AC10Page::showState(const StateView& view)
{
    ui.AC10_TitlAngleLabel->setText(StateTexts::tiltAngleText(
        number<int8_t>(view.values, StateId::TiltAngle), view.firmwareMajor));
}

void AC10Page::clearState()
{
    ui.AC10_TitlAngleLabel->clear();
}

// The page has no time zone box.
PageBindings AC10Page::bindings() const
{
    using namespace SettingsCodecs;
    return periodBoxes(ui.AC10_TransmissionPeriod, ui.AC10_CollectionPeriod, nullptr) +
           PageBindings{{ui.AC10_AlarmThreshold, 43, &box}, {ui.AC10_Sensivity, 44, &box}};
}
