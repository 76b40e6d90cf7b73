#pragma once

#include "app/pages/WindowPage.h"
#include "ui_SM10Page.h"

// The SM-10: its transmission period is its only setting of its own.
class SM10Page : public FormPage<Ui::SM10Page>
{
public:
    using FormPage::FormPage;

    PageBindings bindings() const override;
};
