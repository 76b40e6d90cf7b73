#include "app/pages/HubPage.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"

#include <array>

using StoredValue::number;

void HubPage::showState(const StateView& view)
{
    ui.HB5Input1PulseCount->setText(
        QString::number(number<uint32_t>(view.values, StateId::PulseCount1)));
    ui.HB5Input2PulseCount->setText(
        QString::number(number<uint32_t>(view.values, StateId::PulseCount2)));
    ui.HB5LTEModemState->setText(
        StateTexts::lteModemState(number<uint8_t>(view.values, StateId::LteModemState)));
    ui.HB5LTEModemSignalQuality->setText(
        QString::number(number<uint8_t>(view.values, StateId::LteSignalQuality)));

    const QByteArray oneWire = StoredValue::bytes(view.values, StateId::OneWireTemperatures);
    const std::array<QLabel*, 10> temperatures = {
        ui.HB5Temper1, ui.HB5Temper2, ui.HB5Temper3, ui.HB5Temper4, ui.HB5Temper5,
        ui.HB5Temper6, ui.HB5Temper7, ui.HB5Temper8, ui.HB5Temper9, ui.HB5Temper10};
    for (int i = 0; i < int(temperatures.size()); ++i)
        temperatures[i]->setText(
            StateTexts::oneWireTemperature(StoredValue::element<int16_t>(oneWire, i)));

    ui.HB5ADC1->setText(StateTexts::volts(number<uint16_t>(view.values, StateId::Adc1) / 1000.0));
    // The second input's reading has always been shown through single precision.
    ui.HB5ADC2->setText(StateTexts::volts(
        static_cast<float>(number<uint16_t>(view.values, StateId::Adc2) / 1000.0)));
    ui.HB5OneWireAutoAddMode->setText(
        StateTexts::enabledText(number<uint8_t>(view.values, StateId::OneWireAutoAdd)));
}
