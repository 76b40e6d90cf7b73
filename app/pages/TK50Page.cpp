#include "app/pages/TK50Page.h"

void TK50Page::showModelParts(uint8_t model, int firmwareMajor)
{
    Q_UNUSED(model)
    ui.TK50_InstantSendCheckBox->setEnabled(firmwareMajor != 0);
}
