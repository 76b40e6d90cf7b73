#pragma once

#include "app/pages/WindowPage.h"
#include "ui_TK50Page.h"

// The TK-50: its instant send needs a firmware whose limits are known.
class TK50Page : public FormPage<Ui::TK50Page>
{
public:
    using FormPage::FormPage;

    void showModelParts(uint8_t model, int firmwareMajor) override;
    PageBindings bindings() const override;
};
