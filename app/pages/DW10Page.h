#pragma once

#include "app/pages/WindowPage.h"
#include "ui_DW10Page.h"

// The Kivo-DW10 door sensor: its Hall sensors, reported this way only by firmware 1;
// the oldest firmware (0) reports none and the page asks for an update instead.
class DW10Page : public FormPage<Ui::DW10Page>
{
public:
    using FormPage::FormPage;

    void showState(const StateView& view) override;
    void clearState() override;
    PageBindings bindings() const override;
};
