#pragma once

#include "app/pages/LoRaWANClassPages.h"
#include "app/pages/WindowPage.h"
#include "ui_MR62Page.h"

// The M-Bus gateways MR-61 and MR-62: their ten meter addresses are numbers, and
// each address field takes digits only (typed or pasted), at most the ten of a
// 32-bit address.
class MR61Page : public LoRaWANClassPage<Ui::MR61Page>
{
public:
    explicit MR61Page(QWidget* parent);

    PageBindings bindings() const override;
};

class MR62Page : public FormPage<Ui::MR62Page>
{
public:
    explicit MR62Page(QWidget* parent);

    PageBindings bindings() const override;
};
