#pragma once

#include "app/pages/WindowPage.h"
#include "ui_IR10Page.h"

// The Kivo-IR10 motion sensor: its alarm threshold and arming; it has no collection period.
class IR10Page : public FormPage<Ui::IR10Page>
{
public:
    using FormPage::FormPage;

    PageBindings bindings() const override;
};
