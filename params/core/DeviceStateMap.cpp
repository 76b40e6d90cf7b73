#include "params/core/DeviceStateMap.h"

#include "params/core/Models.h"

#include <array>

namespace {

constexpr size_t Rows = ModelData::stateRows();

constexpr std::array<DeviceStateMapRow, Rows> flatten()
{
    std::array<DeviceStateMapRow, Rows> map{};
    size_t row = 0;
    for (const ModelDescription& description : ModelData::Models) {
        for (const IdRun& run : description.state) {
            for (unsigned id = run.first; id <= run.last; ++id)
                map[row++] = {description.line.code, static_cast<uint16_t>(id)};
        }
    }
    return map;
}

constexpr std::array<DeviceStateMapRow, Rows> rows = flatten();

} // namespace

constexpr int DeviceStateMapRows = int(Rows);
constexpr ConstList<DeviceStateMapRow> DeviceStateMap = {rows.data(), rows.size()};
