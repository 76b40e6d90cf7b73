#pragma once

#include "app/pages/WindowPage.h"
#include "ui_HT10Page.h"

// The Kivo HT10 humidity sensor: humidity, tilt and Hall sensors.
class HT10Page : public FormPage<Ui::HT10Page>
{
public:
    using FormPage::FormPage;

    void showState(const StateView& view) override;
};
