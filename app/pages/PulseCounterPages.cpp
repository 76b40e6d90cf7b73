#include "app/pages/PulseCounterPages.h"

#include "params/widgets/SettingsCodecs.h"

PulseInputs pulseInputs(Ui::PK20Page& ui)
{
    return {{ui.PK20Input1PulseCount, ui.PK20Input2PulseCount, ui.PK20Input3PulseCount,
             ui.PK20Input4PulseCount},
            {ui.PK20INput1Mode, ui.PK20INput2Mode, ui.PK20INput3Mode, ui.PK20INput4Mode},
            {ui.PK20_GuardInput1Setting, ui.PK20_GuardInput2Setting, ui.PK20_GuardInput3Setting,
             ui.PK20_GuardInput4Setting}};
}

PulseInputs pulseInputs(Ui::PK24Page& ui)
{
    return {{ui.PK24Input1PulseCount, ui.PK24Input2PulseCount, ui.PK24Input3PulseCount,
             ui.PK24Input4PulseCount},
            {ui.PK24INput1Mode, ui.PK24INput2Mode, ui.PK24INput3Mode, ui.PK24INput4Mode},
            {ui.PK24_GuardInput1Setting, ui.PK24_GuardInput2Setting, ui.PK24_GuardInput3Setting,
             ui.PK24_GuardInput4Setting}};
}

PulseInputs pulseInputs(Ui::PK40Page& ui)
{
    return {{ui.PK40Input1PulseCount, ui.PK40Input2PulseCount, ui.PK40Input3PulseCount,
             ui.PK40Input4PulseCount},
            {ui.PK40INput1Mode, ui.PK40INput2Mode, ui.PK40INput3Mode, ui.PK40INput4Mode},
            {ui.PK40_GuardInput1Setting, ui.PK40_GuardInput2Setting, ui.PK40_GuardInput3Setting,
             ui.PK40_GuardInput4Setting}};
}

PageBindings pulseCounterBindings(const Ui::PK20Page& ui, const PulseInputs& inputs)
{
    return periodBoxes(ui.PK20_TransmissionPeriod, ui.PK20_CollectionPeriod, ui.PK20_TimeZone) +
           inputs.bindings();
}

PageBindings pulseCounterBindings(const Ui::PK24Page& ui, const PulseInputs& inputs)
{
    return periodBoxes(ui.PK24_TransmissionPeriod, ui.PK24_CollectionPeriod, ui.PK24_TimeZone) +
           inputs.bindings() +
           PageBindings{{ui.PK24Output1Mode, 17, &SettingsCodecs::box},
                        {ui.PK24Output2Mode, 18, &SettingsCodecs::box}};
}

PageBindings pulseCounterBindings(const Ui::PK40Page& ui, const PulseInputs& inputs)
{
    return periodBoxes(ui.PK40_TransmissionPeriod, ui.PK40_CollectionPeriod, ui.PK40_TimeZone) +
           inputs.bindings() + PageBindings{{ui.PK40_TempSensorType, 42, &SettingsCodecs::box}};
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
