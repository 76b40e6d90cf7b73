#pragma once

#include "app/pages/WindowPage.h"
#include "ui_TK70Page.h"

// The TK-70: its periods and time zone.
class TK70Page : public FormPage<Ui::TK70Page>
{
public:
    using FormPage::FormPage;

    PageBindings bindings() const override;
};
