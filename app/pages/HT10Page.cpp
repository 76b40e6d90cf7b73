#include "app/pages/HT10Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"
#include "params/widgets/SettingsCodecs.h"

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

void HT10Page::clearState()
{
    for (QLabel* label :
         {ui.HT10_HumidityLabel, ui.HT10_TiltAngleLabel, ui.HT10_Hall1Label, ui.HT10_Hall2Label})
        label->clear();
}

QVector<HT10Page::CrossedLimits> HT10Page::crossedLimits() const
{
    const CrossedLimits pairs[] = {
        {ui.HT10_TempLowThresoldBox, ui.HT10_TempHiThresoldBox,
         QT_TRANSLATE_NOOP("MainWindow",
                           "Low temperature limit must be lower than high temperature limit")},
        {ui.HT10_HumidLowThresoldBox, ui.HT10_HumidHighThresoldBox,
         QT_TRANSLATE_NOOP("MainWindow",
                           "Low humidity limit must be lower than high humidity limit")},
    };
    QVector<CrossedLimits> crossed;
    for (const CrossedLimits& pair : pairs) {
        if (pair.low->currentIndex() >= 0 && pair.high->currentIndex() >= 0 &&
            pair.low->currentData().toInt() >= pair.high->currentData().toInt())
            crossed.append(pair);
    }
    return crossed;
}

PageBindings HT10Page::bindings() const
{
    using namespace SettingsCodecs;
    return periodBoxes(ui.HT10_TransmissionPeriod, ui.HT10_CollectionPeriod, ui.HT10_TimeZone) +
           PageBindings{{ui.HT10_Hall1ModeBox, 38, &box},
                        {ui.HT10_Hall2ModeBox, 39, &box},
                        {ui.HT10_MoveModeBox, 44, &box},
                        {ui.HT10_AccelAlarmThresoldBox, 43, &box},
                        {ui.HT10_TempLowThresoldBox, ParamId::TemperatureLow, &signedBox},
                        {ui.HT10_TempHiThresoldBox, ParamId::TemperatureHigh, &signedBox},
                        {ui.HT10_HumidLowThresoldBox, ParamId::HumidityLow, &signedBox},
                        {ui.HT10_HumidHighThresoldBox, ParamId::HumidityHigh, &signedBox},
                        {ui.HT10_TempHumidThresoldCheckbox, 79, &check},
                        {ui.HT10_CollectionPeriodOutOfThresoldBox, 78, &box}};
}
