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

QVector<UnboundSetting> unboundSettings(uint8_t deviceCode)
{
    QVector<UnboundSetting> unbound = {
        {ParamId::CustomFrequencyPlan, "edited in the custom frequency plan dialog"},
        {ParamId::AppEui, "edited in the keys dialog"},
        {ParamId::AppKey, "edited in the keys dialog"},
        {ParamId::NwkSKey, "edited in the keys dialog"},
        {ParamId::AppSKey, "edited in the keys dialog"},
        {ParamId::DevAddr, "edited in the keys dialog"},
    };
    switch (deviceCode) {
    case 8:  // Kivo-DW10
    case 11: // Kivo-AC10
        unbound.append({ParamId::TimeZone, "the page has no time zone box"});
        break;
    case 6: // MR-61
        unbound.append({12, "the page has no input fields"});
        unbound.append({13, "the page has no input fields"});
        break;
    case 28: // GX-3
        unbound.append({ParamId::TimeZone, "the model has no settings page"});
        break;
    case 30: // DLX-1
        unbound.append({99, "no field edits it"});
        break;
    default:
        break;
    }
    return unbound;
}
