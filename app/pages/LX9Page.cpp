#include "app/pages/LX9Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "app/pages/GreyedField.h"
#include "params/core/ParameterIds.h"
#include "params/widgets/SettingsCodecs.h"

#include <QCoreApplication>

using StoredValue::number;

void LX9Page::applyRules(const DeviceValues& values)
{
    GreyedField::enable(ui.LX9_GenerateAlarmOnMovement,
                        StoredValue::number<uint8_t>(values, ParamId::AccelerometerOff) == 0,
                        QCoreApplication::translate("WindowPage", "Used only while the accelerometer is on."));
}

void LX9Page::showState(const StateView& view)
{
    ui.LX9_GNSSStatus->setText(
        StateTexts::enabledText(number<uint8_t>(view.values, StateId::Gnss)));
    ui.LX9_MovementStatus->setText(
        StateTexts::movementText(number<uint8_t>(view.values, StateId::Movement)));
    ui.LX9_Latitude->setText(
        StateTexts::coordinate(number<uint32_t>(view.values, StateId::Latitude)));
    ui.LX9_Longitude->setText(
        StateTexts::coordinate(number<uint32_t>(view.values, StateId::Longitude)));
    ui.LX9_UsedSats->setText(
        QString::number(number<uint8_t>(view.values, StateId::UsedSatellites)));
    ui.LX9_VisibleSats->setText(
        QString::number(number<uint8_t>(view.values, StateId::VisibleSatellites)));
    ui.LX9_VerticalAngle->setText(
        StateTexts::verticalAngle(number<uint16_t>(view.values, StateId::VerticalAngle)));
}

void LX9Page::clearState()
{
    for (QLabel* label :
         {ui.LX9_GNSSStatus, ui.LX9_Latitude, ui.LX9_Longitude, ui.LX9_MovementStatus,
          ui.LX9_UsedSats, ui.LX9_VerticalAngle, ui.LX9_VisibleSats})
        label->clear();
}

// The page has no time zone box.
PageBindings LX9Page::bindings() const
{
    using namespace SettingsCodecs;
    return periodBoxes(ui.LX9_TransmissionPeriod, ui.LX9_CollectionPeriod, nullptr) +
           PageBindings{{ui.LX9_MovementCollectionPeriod, 62, &box},
                        {ui.LX9_MovementTransmissionPeriod, 63, &box},
                        {ui.LX9_GenerateAlarmOnMovement, 71, &check},
                        {ui.LX9_AccelDisableCheckBox, ParamId::AccelerometerOff, &check}};
}
