#pragma once

#include "app/pages/WindowPage.h"
#include "ui_HubPage.h"

// The HB-5 and HB-6 hubs: pulse counts, the LTE modem, 1-Wire temperatures and the
// analogue inputs.
class HubPage : public FormPage<Ui::HubPage>
{
public:
    using FormPage::FormPage;

    void showState(const StateView& view) override;
};
