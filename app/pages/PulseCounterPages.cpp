#include "app/pages/PulseCounterPages.h"

PulseInputs pulseInputs(Ui::PK20Page& ui)
{
    return {{ui.PK20Input1PulseCount, ui.PK20Input2PulseCount, ui.PK20Input3PulseCount,
             ui.PK20Input4PulseCount},
            {ui.PK20_GuardInput1Setting, ui.PK20_GuardInput2Setting, ui.PK20_GuardInput3Setting,
             ui.PK20_GuardInput4Setting}};
}

PulseInputs pulseInputs(Ui::PK24Page& ui)
{
    return {{ui.PK24Input1PulseCount, ui.PK24Input2PulseCount, ui.PK24Input3PulseCount,
             ui.PK24Input4PulseCount},
            {ui.PK24_GuardInput1Setting, ui.PK24_GuardInput2Setting, ui.PK24_GuardInput3Setting,
             ui.PK24_GuardInput4Setting}};
}

PulseInputs pulseInputs(Ui::PK40Page& ui)
{
    return {{ui.PK40Input1PulseCount, ui.PK40Input2PulseCount, ui.PK40Input3PulseCount,
             ui.PK40Input4PulseCount},
            {ui.PK40_GuardInput1Setting, ui.PK40_GuardInput2Setting, ui.PK40_GuardInput3Setting,
             ui.PK40_GuardInput4Setting}};
}

QLabel* loRaWANClassLabel(Ui::PK20Page&)
{
    return nullptr;
}

QLabel* loRaWANClassLabel(Ui::PK24Page& ui)
{
    return ui.PK24LoRaWANClass;
}

QLabel* loRaWANClassLabel(Ui::PK40Page&)
{
    return nullptr;
}
