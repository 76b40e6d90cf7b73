#include "params/core/DeviceParameterMap.h"

#include "params/core/Models.h"

#include <array>

namespace {

constexpr size_t Rows = ModelData::settingRows();

constexpr std::array<DeviceParameterMapRow, Rows + 1> flatten()
{
    std::array<DeviceParameterMapRow, Rows + 1> map{};
    size_t row = 0;
    for (const ModelDescription& description : ModelData::Models) {
        for (uint16_t id : description.settings)
            map[row++] = {description.line.code, 0, id};
    }
    return map;
}

constexpr std::array<DeviceParameterMapRow, Rows + 1> rows = flatten();

} // namespace

constexpr int DeviceParameterMapRows = int(Rows);
constexpr ConstList<DeviceParameterMapRow> DeviceParameterMap = {rows.data(), rows.size()};

bool IsParamOfDevice(uint8_t deviceCode, uint16_t id)
{
    const ModelDescription* description = ModelData::find(deviceCode);
    if (description == nullptr)
        return false;
    for (uint16_t setting : description->settings) {
        if (setting == id)
            return true;
    }
    return false;
}
