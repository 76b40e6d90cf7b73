#include "app/pages/TK60Page.h"

#include "params/core/ParameterIds.h"
#include "params/widgets/SettingsCodecs.h"

PageBindings TK60Page::bindings() const
{
    using namespace SettingsCodecs;
    return periodBoxes(ui.TK60_TransmissionPeriod, ui.TK60_CollectionPeriod, ui.TK60_TimeZone) +
           PageBindings{{ui.TK60_GuardInput1Setting, 38, &box},
                        {ui.TK60_GuardInput2Setting, 39, &box},
                        {ui.TK60_HeatTime, 48, &spin},
                        {ui.TK60_InstantSendCheckBox, 79, &check},
                        {ui.TK60_OutOfRangeCollectionPeriodBox, 78, &box},
                        {ui.TK60_CurrentLowThreshold, ParamId::CurrentLow, &spin},
                        {ui.TK60_CurrentHighThreshold, ParamId::CurrentHigh, &spin}};
}
