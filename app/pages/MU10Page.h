#pragma once

#include "app/pages/WindowPage.h"
#include "ui_MU10Page.h"

// The Kivo MU10 multisensor: its self test only in the expert mode.
class MU10Page : public FormPage<Ui::MU10Page>
{
public:
    using FormPage::FormPage;

    void showState(const StateView& view) override;
    void showExpertParts(bool expert) override;
};
