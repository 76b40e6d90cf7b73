#pragma once

#include "app/pages/LoRaWANClassLabel.h"
#include "app/pages/PulseInputs.h"
#include "app/pages/WindowPage.h"
#include "ui_PK20Page.h"
#include "ui_PK24Page.h"
#include "ui_PK40Page.h"

// Each pulse counter page's four inputs, and its LoRaWAN class label where it has one.
PulseInputs pulseInputs(Ui::PK20Page& ui);
PulseInputs pulseInputs(Ui::PK24Page& ui);
PulseInputs pulseInputs(Ui::PK40Page& ui);
// The page's settings fields around its inputs': periods and time zone first, its
// own fields last.
PageBindings pulseCounterBindings(const Ui::PK20Page& ui, const PulseInputs& inputs);
PageBindings pulseCounterBindings(const Ui::PK24Page& ui, const PulseInputs& inputs);
PageBindings pulseCounterBindings(const Ui::PK40Page& ui, const PulseInputs& inputs);
QLabel* loRaWANClassLabel(Ui::PK20Page& ui);
QLabel* loRaWANClassLabel(Ui::PK24Page& ui);
QLabel* loRaWANClassLabel(Ui::PK40Page& ui);

// The pages of the four-input pulse counters: PK-20, PK-24, and PK-40 (also the PK-44's).
template <typename Form> class PulseCounterPage : public FormPage<Form>
{
public:
    explicit PulseCounterPage(QWidget* parent)
        : FormPage<Form>(parent), inputs(pulseInputs(this->ui)),
          classLabel(loRaWANClassLabel(this->ui))
    {
    }

    void showState(const StateView& view) override
    {
        inputs.showCounts(view.values);
        if (classLabel != nullptr)
            showLoRaWANClass(classLabel, view.values);
    }

    void clearState() override
    {
        inputs.clearCounts();
        if (classLabel != nullptr)
            classLabel->clear();
    }

    void applyRules(const DeviceValues& values) override { inputs.applyGuardRules(values); }
    PageBindings bindings() const override { return pulseCounterBindings(this->ui, inputs); }

private:
    const PulseInputs inputs;
    QLabel* const classLabel;
};

using PK20Page = PulseCounterPage<Ui::PK20Page>;
using PK24Page = PulseCounterPage<Ui::PK24Page>;
using PK40Page = PulseCounterPage<Ui::PK40Page>;
