#pragma once

#include "app/pages/WindowPage.h"
#include "ui_GX4Page.h"

// The GX-4 meter reader: the reading counted from the start reading.
class GX4Page : public FormPage<Ui::GX4Page>
{
public:
    explicit GX4Page(QWidget* parent);

    void showState(const StateView& view) override;
    void clearState() override;
    PageBindings bindings() const override;
};
