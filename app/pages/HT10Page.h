#pragma once

#include "app/pages/WindowPage.h"
#include "ui_HT10Page.h"

#include <QVector>

// The Kivo HT10 humidity sensor: humidity, tilt and Hall sensors.
class HT10Page : public FormPage<Ui::HT10Page>
{
public:
    using FormPage::FormPage;

    void showState(const StateView& view) override;
    void clearState() override;
    PageBindings bindings() const override;

    // A low limit moved up to its high one, or the high one down to it: the pair,
    // and what the user is told (a text of the window's catalogue).
    struct CrossedLimits
    {
        QComboBox* low;
        QComboBox* high;
        const char* message;
    };
    QVector<CrossedLimits> crossedLimits() const;
};
