#pragma once

#include "app/pages/WindowPage.h"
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
};
