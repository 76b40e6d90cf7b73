#include "app/pages/TK50Page.h"

#include "params/core/ParameterIds.h"
#include "params/widgets/SettingsCodecs.h"

void TK50Page::showModelParts(uint8_t model, int firmwareMajor)
{
    Q_UNUSED(model)
    ui.TK50_InstantSendCheckBox->setEnabled(firmwareMajor != 0);
}

PageBindings TK50Page::bindings() const
{
    using namespace SettingsCodecs;
    return periodBoxes(ui.TK50_TransmissionPeriod, ui.TK50_CollectionPeriod, ui.TK50_TimeZone) +
           PageBindings{{ui.TK50_GuardInput1Setting, 38, &box},
                        {ui.TK50_TempLowThresholdBox, ParamId::TemperatureLow, &signedBox},
                        {ui.TK50_TempHiThresholdBox, ParamId::TemperatureHigh, &signedBox},
                        {ui.TK50_InstantSendCheckBox, 79, &check},
                        {ui.TK50_CollectionPeriodOutOfThresholdBox, 78, &box}};
}
