#include "app/pages/MU10Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"

using StoredValue::number;

MU10Page::MU10Page(QWidget* parent) : FormPage(parent)
{
    // Thresholds never begin with 0.
    acceptsOnly(ui.Multisensor_CO2HighThresoldBox, "^(?!0)[0-9]{1,4}");
    acceptsOnly(ui.Multisensor_CO2LowThresoldBox, "^(?!0)[0-9]{1,4}");
    acceptsOnly(ui.Multisensor_LightHighThresoldBox, "^(?!0)[0-9]{1,5}");
    acceptsOnly(ui.Multisensor_LightLowThresoldBox, "^(?!0)[0-9]{1,5}");
}

void MU10Page::showExpertParts(bool expert)
{
    ui.Mu10_SelfTestingLabel->setVisible(expert);
    ui.Mu10_StartSelfTest->setVisible(expert);
}

void MU10Page::showState(const StateView& view)
{
    ui.Multisensor_HumidityLabel->setText(
        StateTexts::percentText(number<int8_t>(view.values, StateId::Humidity)));
    ui.Multisensor_CO2Label->setText(QString::number(number<uint16_t>(view.values, StateId::Co2)) +
                                     QStringLiteral(" ppm"));
    ui.Multisensor_TiltAngleLabel->setText(
        StateTexts::degreesText(number<int8_t>(view.values, StateId::TiltAngle)));
    ui.Multisensor_PowerStateLabel->setText(
        StateTexts::powerSource(number<uint8_t>(view.values, StateId::PowerSource)));
    ui.Multisensor_NoiseLevelLabel->setText(
        QString::number(number<uint8_t>(view.values, StateId::NoiseLevel)) + QStringLiteral(" dB"));
    ui.Multisensor_LightSensorLabel->setText(
        QString::number(number<uint16_t>(view.values, StateId::Illuminance)) +
        QStringLiteral(" lux"));
}
