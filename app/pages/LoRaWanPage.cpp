#include "app/pages/LoRaWanPage.h"

#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"

namespace {

constexpr uint8_t CustomPlanCode = 3;

} // namespace

void LoRaWanPage::applyRules(const DeviceValues& values)
{
    ui.FreqPlanEditBtn->setEnabled(StoredValue::number<uint8_t>(values, ParamId::FrequencyPlan) ==
                                   CustomPlanCode);
}

void LoRaWanPage::showExpertParts(bool expert)
{
    for (QWidget* part : {ui.RX1OffsetWidget, ui.JoinDelay1Widget, ui.NbTransWidget,
                          ui.TXPowerWidget, ui.TXDatarateWidget})
        part->setVisible(expert);
}

void LoRaWanPage::offerPlans(const ValueList& plans)
{
    ui.FreqPlan->clear();
    for (const ValueItem& plan : plans)
        ui.FreqPlan->addItem(plan.text, plan.data);
}
