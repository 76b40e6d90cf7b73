#include "app/pages/GZE1Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "link/core/DeviceExchanger.h"
#include "params/core/ParameterIds.h"

using StoredValue::number;

GZE1Page::GZE1Page(QWidget* parent) : FormPage(parent)
{
    sendsCommand(ui.GZE1EnableCalibrationModeBtn, DeviceCommand::EnableVerification);
    sendsCommand(ui.GZE1ClearMeasuredDataBtn, DeviceCommand::ClearData);
    sendsCommand(ui.GzeGoToStorageButton, DeviceCommand::GoStorage);
    needsDevice(ui.GZE1SendPasswordButton);
    acceptsOnly(ui.PasswordLineEdit, "[0-9a-fA-F]+");
}

void GZE1Page::showState(const StateView& view)
{
    const auto gasMeter =
        StateTexts::gasMeterReading(number<uint64_t>(view.values, StateId::GasMeterCount),
                                    number<uint8_t>(view.values, StateId::GasMeterDiameter));
    if (!gasMeter.diameter.isEmpty())
        ui.GZE1_MeterDiameter->setText(gasMeter.diameter);
    ui.GZE1_WaterCount->setText(gasMeter.waterCount);
}

void GZE1Page::clearState()
{
    ui.GZE1_MeterDiameter->clear();
    ui.GZE1_WaterCount->clear();
}

void GZE1Page::offerPasswordOnly()
{
    ui.GZE1ClearMeasuredDataBtn->hide();
    ui.GzeGoToStorageButton->hide();
    ui.GZE1EnableCalibrationModeBtn->hide();
    ui.GZE1SendPasswordButton->show();
    ui.PasswordLineEdit->show();
}

QString GZE1Page::password() const
{
    return ui.PasswordLineEdit->text();
}

QAbstractButton* GZE1Page::sendPasswordButton() const
{
    return ui.GZE1SendPasswordButton;
}

PageBindings GZE1Page::bindings() const
{
    return periodBoxes(ui.GZE1_TransmissionPeriod, ui.GZE1_CollectionPeriod, ui.GZE1_TimeZone);
}
