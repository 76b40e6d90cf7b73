#include "app/pages/GX4Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "link/core/DeviceExchanger.h"
#include "params/core/ParameterIds.h"
#include "params/widgets/SettingsCodecs.h"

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

void GX4Page::clearState()
{
    ui.GX4CurrentReadings->clear();
}

// The start reading, a spin box with fractions, says its edits through fieldEdited.
PageBindings GX4Page::bindings() const
{
    using namespace SettingsCodecs;
    return periodBoxes(ui.GX4_TransmissionPeriod, ui.GX4_CollectionPeriod, ui.GX4_TimeZone) +
           PageBindings{{ui.GX4_GuardInput1Setting, 38, &box},
                        {ui.GX4_GuardInput2Setting, 39, &box},
                        {ui.GX4_DecimalCount, 70, &box},
                        {ui.GX4_StartReadings, ParamId::GX4StartReading, &hundredths}};
}
