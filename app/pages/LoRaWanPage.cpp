#include "app/pages/LoRaWanPage.h"

#include "app/StoredValue.h"
#include "app/pages/GreyedField.h"
#include "params/core/ParameterIds.h"
#include "params/core/ValueLists.h"
#include "params/widgets/SettingsCodecs.h"

#include <QCoreApplication>

namespace {

constexpr uint8_t CustomPlanCode = 3;

} // namespace

// The plan list is the device's, built from its plan mask: a new language renames
// its items and leaves which plans it holds, and the chosen one, as they are.
void LoRaWanPage::retranslate()
{
    FormPage::retranslate();
    const ValueList everyPlan = ValueLists::frequencyPlans(~0u);
    for (int index = 0; index < ui.FreqPlan->count(); ++index) {
        for (const ValueItem& plan : everyPlan) {
            if (plan.data == ui.FreqPlan->itemData(index).toInt())
                ui.FreqPlan->setItemText(index, plan.text);
        }
    }
}

void LoRaWanPage::applyRules(const DeviceValues& values)
{
    GreyedField::enable(ui.FreqPlanEditBtn,
                        StoredValue::number<uint8_t>(values, ParamId::FrequencyPlan) ==
                            CustomPlanCode,
                        QCoreApplication::translate("WindowPage", "Only the custom frequency plan can be edited."));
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

PageBindings LoRaWanPage::bindings() const
{
    using namespace SettingsCodecs;
    return {{ui.FreqPlan, ParamId::FrequencyPlan, &commonBox},
            {ui.ActivationType, 3, &commonBox},
            {ui.ConfirmedUplinks, 4, &commonBox},
            {ui.ADREnabled, 5, &commonBox},
            {ui.RX1Offset, 6, &commonBox},
            {ui.JoinAcceptDelay1, 7, &commonBox},
            {ui.NbTrans, 8, &commonBox},
            {ui.TxPower, 9, &commonBox},
            {ui.TxDatarate, 10, &commonBox}};
}
