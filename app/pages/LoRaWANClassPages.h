#pragma once

#include "app/pages/LoRaWANClassLabel.h"
#include "app/pages/WindowPage.h"
#include "ui_MR61Page.h"
#include "ui_TK60Page.h"

QLabel* loRaWANClassLabel(Ui::MR61Page& ui);
QLabel* loRaWANClassLabel(Ui::TK60Page& ui);

// The pages whose only state of their own is the LoRaWAN class: MR-61 and TK-60.
template <typename Form> class LoRaWANClassPage : public FormPage<Form>
{
public:
    explicit LoRaWANClassPage(QWidget* parent)
        : FormPage<Form>(parent), classLabel(loRaWANClassLabel(this->ui))
    {
    }

    void showState(const StateView& view) override { showLoRaWANClass(classLabel, view.values); }

private:
    QLabel* const classLabel;
};

using TK60Page = LoRaWANClassPage<Ui::TK60Page>;
