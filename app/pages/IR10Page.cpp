#include "app/pages/IR10Page.h"

#include "params/widgets/SettingsCodecs.h"

PageBindings IR10Page::bindings() const
{
    using namespace SettingsCodecs;
    return periodBoxes(ui.IR10_TransmissionPeriod, nullptr, ui.IR10_TimeZone) +
           PageBindings{{ui.IR10_AlarmThreshold, 43, &box},
                        {ui.IR10_ArmingCheckBox, 124, &checkWhenSet}};
}
