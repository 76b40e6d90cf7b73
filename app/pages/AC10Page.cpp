#include "app/pages/AC10Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"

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
