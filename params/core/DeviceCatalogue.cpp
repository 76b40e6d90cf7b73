#include "params/core/DeviceCatalogue.h"

#include "params/core/Models.h"

#include <array>

namespace {

// A chooser's list: the entry at each position, checked while compiling that
// every position from 1 up is taken exactly once.
template <size_t N>
constexpr std::array<DeviceModelEntry, N> chooser(ChooserPlace ModelDescription::*place)
{
    std::array<DeviceModelEntry, N> list{};
    for (const ModelDescription& description : ModelData::Models) {
        const ChooserPlace& at = description.*place;
        if (at.position == 0)
            continue;
        if (at.position > N || list[at.position - 1].name != nullptr)
            throw "a chooser position is beyond the list or taken twice";
        list[at.position - 1] = {EDeviceType(description.line.code), at.name};
    }
    return list;
}

// Every code at most once: a second entry would never be found.
constexpr bool codesUnique()
{
    for (const ModelDescription& description : ModelData::Models) {
        if (ModelData::find(description.line.code) != &description)
            return false;
    }
    return true;
}
static_assert(codesUnique(), "one entry per model code");

template <typename Place> constexpr size_t chooserSize(Place place)
{
    size_t count = 0;
    for (const ModelDescription& description : ModelData::Models)
        count += (description.*place).position != 0 ? 1 : 0;
    return count;
}

constexpr auto configurationList =
    chooser<chooserSize(&ModelDescription::configuration)>(&ModelDescription::configuration);
constexpr auto productionList =
    chooser<chooserSize(&ModelDescription::production)>(&ModelDescription::production);
constexpr auto meterVariantList =
    chooser<chooserSize(&ModelDescription::meterVariant)>(&ModelDescription::meterVariant);

} // namespace

constexpr ConstList<DeviceModelEntry> ConfigurationModelList = {configurationList.data(),
                                                                configurationList.size()};
constexpr ConstList<DeviceModelEntry> ProductionModelList = {productionList.data(),
                                                             productionList.size()};
constexpr ConstList<DeviceModelEntry> MeterVariantList = {meterVariantList.data(),
                                                          meterVariantList.size()};

const char* DeviceModelName(EDeviceType code)
{
    const ModelDescription* description = ModelData::find(code);
    if (description == nullptr)
        return nullptr;
    for (const ChooserPlace& place :
         {description->configuration, description->production, description->meterVariant}) {
        if (place.position != 0)
            return place.name;
    }
    return nullptr;
}

bool IsDeviceTypeCode(int code)
{
    return code >= 0 && code <= 0xFF && ModelData::find(code) != nullptr;
}
