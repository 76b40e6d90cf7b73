#include "app/pages/DLX1Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"
#include "params/widgets/SettingsCodecs.h"

using StoredValue::number;

DLX1Page::DLX1Page(QWidget* parent) : FormPage(parent)
{
    // Limits never begin with 0.
    for (QLineEdit* limit : {ui.Dlx1VoltageLimitHi, ui.Dlx1VoltageLimitLow, ui.Dlx1VoltageDelta})
        acceptsOnly(limit, "^(?!0)[0-9]{1,3}");
}

void DLX1Page::showState(const StateView& view)
{
    ui.DlxTiltangleLabel->setText(
        StateTexts::degreesText(number<int8_t>(view.values, StateId::TiltAngle)));
    ui.DlxLatitudeLabel->setText(
        StateTexts::dlxCoordinate(number<uint32_t>(view.values, StateId::Latitude)));
    ui.DlxLongitudeLabel->setText(
        StateTexts::dlxCoordinate(number<uint32_t>(view.values, StateId::Longitude)));
    ui.DlxInputVoltageLabel->setText(
        QString::number(number<uint16_t>(view.values, StateId::InputVoltage)));
    ui.DlxLedVoltageLabel->setText(
        QString::number(number<uint16_t>(view.values, StateId::LedVoltage)));
    ui.DlxLedCurrentLabel->setText(
        QString::number(number<uint16_t>(view.values, StateId::LedCurrent)));
    ui.DlxDeviceStateLabel->setText(
        StateTexts::dlxDeviceState(number<uint8_t>(view.values, StateId::DlxState)));
}

void DLX1Page::clearState()
{
    for (QLabel* label :
         {ui.DlxTiltangleLabel, ui.DlxLatitudeLabel, ui.DlxLongitudeLabel, ui.DlxInputVoltageLabel,
          ui.DlxLedVoltageLabel, ui.DlxLedCurrentLabel, ui.DlxDeviceStateLabel})
        label->clear();
}

// Its periods are boxes of their own; only the time zone is the common box.
PageBindings DLX1Page::bindings() const
{
    using namespace SettingsCodecs;
    return periodBoxes(nullptr, nullptr, ui.Dlx1_TimeZone) +
           PageBindings{{ui.DlxAutonomousTransmissionPeriodBox, 95, &box},
                        {ui.DlxCommonTransmissionperiodBox, ParamId::TransmissionPeriod, &box},
                        {ui.DlxGuardTransmissionPeriodBox, 96, &box},
                        {ui.DlxAlarmAngleBox, 97, &box},
                        {ui.Dlx1VoltageLimitLow, ParamId::CurrentLow, &decimalEdit},
                        {ui.Dlx1VoltageLimitHi, ParamId::CurrentHigh, &decimalEdit},
                        {ui.Dlx1VoltageDelta, 131, &voltageCorrection},
                        {ui.Dlx1EnableGps, 129, &check},
                        {ui.Dlx1GuardMode, 130, &check}};
}
