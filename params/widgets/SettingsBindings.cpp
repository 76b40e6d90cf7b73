#include "params/widgets/SettingsBindings.h"

#include "params/core/ParameterIds.h"
#include "params/widgets/SettingsCodecs.h"

#include <QComboBox>

PageBindings periodBoxes(QComboBox* transmission, QComboBox* collection, QComboBox* timeZone)
{
    PageBindings fields;
    if (transmission != nullptr)
        fields.append({transmission, ParamId::TransmissionPeriod, &SettingsCodecs::box});
    if (collection != nullptr)
        fields.append({collection, ParamId::CollectionPeriod, &SettingsCodecs::box});
    if (timeZone != nullptr)
        fields.append({timeZone, ParamId::TimeZone, &SettingsCodecs::signedBox});
    return fields;
}

PageBindings twoInputs(QComboBox* mode1, QComboBox* mode2, QComboBox* guard1, QComboBox* guard2)
{
    return {{mode1, ParamId::Input1Mode, &SettingsCodecs::box},
            {mode2, ParamId::Input1Mode + 1, &SettingsCodecs::box},
            {guard1, 38, &SettingsCodecs::box},
            {guard2, 39, &SettingsCodecs::box}};
}

PageBindings modbusLine(const ModbusLineBoxes& line)
{
    return {{line.speed, 92, &SettingsCodecs::box},
            {line.dataBits, 109, &SettingsCodecs::box},
            {line.stopBits, 110, &SettingsCodecs::box},
            {line.parity, 111, &SettingsCodecs::box},
            {line.answerTimeout, 112, &SettingsCodecs::box}};
}
