#pragma once

#include "app/pages/LoRaWANClassLabel.h"
#include "app/pages/WindowPage.h"
#include "ui_MR61Page.h"
#include "ui_TK60Page.h"

QLabel* loRaWANClassLabel(Ui::MR61Page& ui);
QLabel* loRaWANClassLabel(Ui::TK60Page& ui);
void showFirmwareParts(Ui::MR61Page& ui, int firmwareMajor);
void showFirmwareParts(Ui::TK60Page& ui, int firmwareMajor);

// The pages whose only state of their own is the LoRaWAN class: MR-61 and TK-60.
template <typename Form> class LoRaWANClassPage : public FormPage<Form>
{
public:
    explicit LoRaWANClassPage(QWidget* parent)
        : FormPage<Form>(parent), classLabel(loRaWANClassLabel(this->ui))
    {
    }

    void showState(const StateView& view) override { showLoRaWANClass(classLabel, view.values); }
    void clearState() override { classLabel->clear(); }
    void showModelParts(uint8_t model, int firmwareMajor) override
    {
        Q_UNUSED(model)
        showFirmwareParts(this->ui, firmwareMajor);
    }

private:
    QLabel* const classLabel;
};
