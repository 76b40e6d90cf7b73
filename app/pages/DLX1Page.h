#pragma once

#include "app/pages/WindowPage.h"
#include "ui_DLX1Page.h"

// The DLX-1 tracker: its position, supply and LED readings.
class DLX1Page : public FormPage<Ui::DLX1Page>
{
public:
    explicit DLX1Page(QWidget* parent);

    void showState(const StateView& view) override;
    void clearState() override;
    PageBindings bindings() const override;
};
