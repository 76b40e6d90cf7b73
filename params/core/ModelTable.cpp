#include "params/core/ModelTable.h"

#include "params/core/Models.h"

ModelRow modelRow(uint8_t code)
{
    if (const ModelDescription* description = ModelData::find(code))
        return description->line;
    return ModelData::model(EDeviceType(code)).line;
}

uint8_t modelShownOn(SettingsPage page)
{
    for (const ModelDescription& description : ModelData::Models) {
        if (description.line.page == page)
            return description.line.code;
    }
    return 0;
}

bool modelSettingsSupported(uint8_t code)
{
    const ModelDescription* description = ModelData::find(code);
    return description != nullptr && !description->settings.empty();
}

std::vector<OrderedLimits> orderedLimits(uint8_t code)
{
    const ModelDescription* description = ModelData::find(code);
    if (description == nullptr)
        return {};
    return {description->limits.begin(), description->limits.end()};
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
    if (const ModelDescription* description = ModelData::find(deviceCode)) {
        for (const UnboundSetting& setting : description->unbound)
            unbound.append(setting);
    }
    return unbound;
}
