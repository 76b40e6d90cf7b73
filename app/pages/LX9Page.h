#pragma once

#include "app/pages/WindowPage.h"
#include "ui_LX9Page.h"

// The LX-9 tracker: the alarm on movement needs the accelerometer on.
class LX9Page : public FormPage<Ui::LX9Page>
{
public:
    using FormPage::FormPage;

    void showState(const StateView& view) override;
    void clearState() override;
    void applyRules(const DeviceValues& values) override;
    PageBindings bindings() const override;
};
