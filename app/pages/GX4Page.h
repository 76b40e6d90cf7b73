#pragma once

#include "app/pages/WindowPage.h"
#include "ui_GX4Page.h"

// The GX-4 meter reader: the reading counted from the start reading.
class GX4Page : public FormPage<Ui::GX4Page>
{
public:
    using FormPage::FormPage;

    void showState(const StateView& view) override;
};
