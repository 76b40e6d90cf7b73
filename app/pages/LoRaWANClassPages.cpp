#include "app/pages/LoRaWANClassPages.h"

QLabel* loRaWANClassLabel(Ui::MR61Page& ui)
{
    return ui.MR61LoRaWANClass;
}

QLabel* loRaWANClassLabel(Ui::TK60Page& ui)
{
    return ui.TK60LoRaWANClass;
}
