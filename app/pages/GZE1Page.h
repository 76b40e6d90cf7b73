#pragma once

#include "app/pages/WindowPage.h"
#include "ui_GZE1Page.h"

// The gas meter sensors: the meter's reading and diameter.
class GZE1Page : public FormPage<Ui::GZE1Page>
{
public:
    using FormPage::FormPage;

    void showState(const StateView& view) override;
};
