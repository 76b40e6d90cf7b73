#include "app/pages/LoRaWANClassPages.h"

QLabel* loRaWANClassLabel(Ui::MR61Page& ui)
{
    return ui.MR61LoRaWANClass;
}

QLabel* loRaWANClassLabel(Ui::TK60Page& ui)
{
    return ui.TK60LoRaWANClass;
}

void showFirmwareParts(Ui::MR61Page& ui, int firmwareMajor)
{
    Q_UNUSED(ui)
    Q_UNUSED(firmwareMajor)
}

// The current limits exist from the first firmware with a version number.
void showFirmwareParts(Ui::TK60Page& ui, int firmwareMajor)
{
    for (QWidget* field : {static_cast<QWidget*>(ui.TK60_InstantSendCheckBox),
                           static_cast<QWidget*>(ui.TK60_CurrentLowThreshold),
                           static_cast<QWidget*>(ui.TK60_CurrentHighThreshold)})
        field->setEnabled(firmwareMajor > 0);
}
