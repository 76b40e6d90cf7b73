#pragma once

#include "app/pages/LoRaWANClassPages.h"

// The TK-60 current sensor: its current limits and instant send come with the
// first firmware that has a version number.
class TK60Page : public LoRaWANClassPage<Ui::TK60Page>
{
public:
    using LoRaWANClassPage::LoRaWANClassPage;

    PageBindings bindings() const override;
};
