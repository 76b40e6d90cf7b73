#pragma once

#include "app/pages/WindowPage.h"
#include "ui_MU10Page.h"

// The Kivo MU10 multisensor: its self test only in the expert mode.
class MU10Page : public FormPage<Ui::MU10Page>
{
public:
    explicit MU10Page(QWidget* parent);

    void showState(const StateView& view) override;
    void clearState() override;
    void showExpertParts(bool expert) override;
    PageBindings bindings() const override;

    QAbstractButton* selfTestButton() const { return ui.Mu10_StartSelfTest; }
};
