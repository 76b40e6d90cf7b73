#pragma once

#include "app/pages/WindowPage.h"
#include "params/core/ValueLists.h"
#include "ui_LoRaWanPage.h"

// The common LoRaWAN settings: the plans the device offers, named in the current
// language; the custom plan's editor only with the custom plan chosen, and the
// radio's finer settings only in the expert mode.
class LoRaWanPage : public FormPage<Ui::LoRaWanPage>
{
public:
    using FormPage::FormPage;

    void retranslate() override;
    void applyRules(const DeviceValues& values) override;
    void showExpertParts(bool expert) override;
    PageBindings bindings() const override;

    // The plans the device offers; the plan field, for filling it again.
    void offerPlans(const ValueList& plans);
    QWidget* planField() const { return ui.FreqPlan; }
    QAbstractButton* customPlanButton() const { return ui.FreqPlanEditBtn; }
};
