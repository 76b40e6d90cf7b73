#pragma once

#include "app/pages/WindowPage.h"
#include "ui_AC10Page.h"

// The Kivo-AC10 acceleration sensor: its tilt angle, read as its firmware reports it.
class AC10Page : public FormPage<Ui::AC10Page>
{
public:
    using FormPage::FormPage;

    void showState(const StateView& view) override;
    void clearState() override;
    PageBindings bindings() const override;
};
