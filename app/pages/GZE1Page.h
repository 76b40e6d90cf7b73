#pragma once

#include "app/pages/WindowPage.h"
#include "ui_GZE1Page.h"

// The gas meter sensors: the meter's reading and diameter, their service commands
// and the access password.
class GZE1Page : public FormPage<Ui::GZE1Page>
{
public:
    explicit GZE1Page(QWidget* parent);

    void showState(const StateView& view) override;
    void clearState() override;
    PageBindings bindings() const override;

    // These models take a password and firmware, but no service modes from here.
    void offerPasswordOnly();
    QString password() const;
    QAbstractButton* sendPasswordButton() const;
};
