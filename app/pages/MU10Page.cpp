#include "app/pages/MU10Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"
#include "params/widgets/SettingsCodecs.h"

using StoredValue::number;

MU10Page::MU10Page(QWidget* parent) : FormPage(parent)
{
    // Thresholds never begin with 0.
    acceptsOnly(ui.Multisensor_CO2HighThresoldBox, "^(?!0)[0-9]{1,4}");
    acceptsOnly(ui.Multisensor_CO2LowThresoldBox, "^(?!0)[0-9]{1,4}");
    acceptsOnly(ui.Multisensor_LightHighThresoldBox, "^(?!0)[0-9]{1,5}");
    acceptsOnly(ui.Multisensor_LightLowThresoldBox, "^(?!0)[0-9]{1,5}");
    needsDevice(ui.Mu10_StartSelfTest);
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

void MU10Page::clearState()
{
    for (QLabel* label : {ui.Multisensor_HumidityLabel, ui.Multisensor_CO2Label,
                          ui.Multisensor_TiltAngleLabel, ui.Multisensor_PowerStateLabel,
                          ui.Multisensor_NoiseLevelLabel, ui.Multisensor_LightSensorLabel})
        label->clear();
}

PageBindings MU10Page::bindings() const
{
    using namespace SettingsCodecs;
    return periodBoxes(ui.Multisensor_TransmissionPeriod, ui.Multisensor_CollectionPeriod,
                       ui.Multisensor_TimeZone) +
           PageBindings{
               {ui.Multisensor_SensorsCollectionPeriodBox, 125, &box},
               {ui.Multisensor_TempLowThresoldBox, ParamId::TemperatureLow, &signedBox},
               {ui.Multisensor_TempHiThresoldBox, ParamId::TemperatureHigh, &signedBox},
               {ui.Multisensor_HumidLowThresoldBox, ParamId::HumidityLow, &signedBox},
               {ui.Multisensor_HumidHighThresoldBox, ParamId::HumidityHigh, &signedBox},
               {ui.Multisensor_NoiseLowThresoldBox, ParamId::NoiseLow, &box},
               {ui.Multisensor_NoiseHighThresoldBox, ParamId::NoiseHigh, &box},
               {ui.Multisensor_LightLowThresoldBox, ParamId::IlluminanceLow, &decimalEdit},
               {ui.Multisensor_LightHighThresoldBox, ParamId::IlluminanceHigh, &decimalEdit},
               {ui.Multisensor_CO2LowThresoldBox, ParamId::Co2Low, &decimalEdit},
               {ui.Multisensor_CO2HighThresoldBox, ParamId::Co2High, &decimalEdit},
               {ui.Multisensor_ThresoldCheckbox, 79, &check}};
}
