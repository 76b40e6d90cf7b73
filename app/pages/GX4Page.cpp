#include "app/pages/GX4Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "link/core/DeviceExchanger.h"
#include "params/core/ParameterIds.h"

using StoredValue::number;

GX4Page::GX4Page(QWidget* parent) : FormPage(parent)
{
    sendsCommand(ui.GX4ResetReadings, DeviceCommand::ResetReadings);
    connect(ui.GX4_StartReadings, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &WindowPage::fieldEdited);
}

void GX4Page::showState(const StateView& view)
{
    ui.GX4CurrentReadings->setText(
        StateTexts::gx4Readings(number<uint64_t>(view.values, StateId::GX4Count),
                                number<uint32_t>(view.values, ParamId::GX4StartReading)));
}
