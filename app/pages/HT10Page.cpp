#include "app/pages/HT10Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"

using StoredValue::number;

void HT10Page::showState(const StateView& view)
{
    ui.HT10_HumidityLabel->setText(
        StateTexts::percentText(number<int8_t>(view.values, StateId::Humidity)));
    ui.HT10_TiltAngleLabel->setText(
        StateTexts::degreesText(number<int8_t>(view.values, StateId::TiltAngle)));
    ui.HT10_Hall1Label->setText(
        StateTexts::hallSensorText(number<uint8_t>(view.values, StateId::Hall1)));
    ui.HT10_Hall2Label->setText(
        StateTexts::hallSensorText(number<uint8_t>(view.values, StateId::Hall2)));
}
