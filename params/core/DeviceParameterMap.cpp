#include "params/core/DeviceParameterMap.h"

#include <cstddef>

namespace {

// Setting ids per model, in table order. Models that share a list share the array.
constexpr uint16_t pulseCounterIds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 14,
                                        15, 16, 38, 39, 40, 41, 49, 55, 57, 58, 59, 60, 61};
constexpr uint16_t pk40Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 14, 15,
                                16, 38, 39, 40, 41, 42, 49, 55, 57, 58, 59, 60, 61};
constexpr uint16_t pk28Ids[] = {1,  2,  3,  4,   5,   6,   7,   8,   9,   10,  12,  13,  16,
                                19, 20, 21, 22,  23,  24,  25,  26,  27,  34,  35,  37,  38,
                                39, 49, 55, 108, 91,  92,  109, 110, 111, 112, 113, 122, 57,
                                58, 59, 60, 61,  138, 139, 140, 141, 142, 143};
constexpr uint16_t mr61Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 16, 33, 32, 21, 22,
                                23, 24, 25, 26, 27, 28, 29, 30, 31, 49, 55, 57, 58, 59, 60, 61};
constexpr uint16_t tk50Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 16, 38,
                                49, 55, 78, 79, 81, 80, 57, 58, 59, 60, 61};
constexpr uint16_t dw10Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 55,
                                57, 58, 59, 60, 61, 43, 16, 49, 38, 39};
constexpr uint16_t tk60Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 16, 38, 39,
                                48, 49, 55, 78, 79, 85, 86, 57, 58, 59, 60, 61};
constexpr uint16_t mr62Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 16, 33, 32, 21, 22, 23,
                                24, 25, 26, 27, 28, 29, 30, 31, 49, 55, 57, 58, 59, 60, 61};
constexpr uint16_t ac10Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                55, 57, 58, 59, 60, 61, 43, 49, 16, 44};
constexpr uint16_t ir10Ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 43, 55, 57, 58, 59, 60, 61, 124};
constexpr uint16_t sm10Ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 57, 58, 59, 60, 61};
constexpr uint16_t gzeIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 49, 55, 57, 58, 59, 60, 61};
constexpr uint16_t gx3Ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 55, 57, 58, 59, 60, 61};
constexpr uint16_t gx4Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 16,
                               49, 38, 39, 55, 56, 57, 58, 59, 60, 61, 70};
constexpr uint16_t lx9Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 16,
                               63, 49, 62, 57, 58, 59, 60, 61, 71, 127};
constexpr uint16_t hb5Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 16, 38, 39, 49, 55,
                               57, 58, 59, 60, 61, 64, 65, 66, 67, 68, 69, 73, 74, 75, 76, 77};
constexpr uint16_t hb6Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,   10,  12,  13,  16, 38,
                               39, 49, 55, 57, 58, 59, 60, 61, 64,  66,  67,  68,  69, 74,
                               75, 76, 77, 90, 91, 92, 93, 94, 109, 110, 111, 112, 121};
constexpr uint16_t tk70Ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 49, 55, 57, 58, 59, 60, 61};
constexpr uint16_t ht10Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 55, 57, 58, 59,
                                60, 61, 43, 16, 49, 80, 81, 38, 39, 44, 88, 89, 79, 78};
constexpr uint16_t dlx1Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,   10,  55, 57, 58,
                                59, 60, 61, 95, 16, 96, 97, 99, 129, 130, 85, 86, 131};
constexpr uint16_t mu10Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,   10,  55,  57,  58,  59,  60,
                                61, 16, 49, 80, 81, 88, 89, 79, 125, 115, 116, 117, 118, 119, 120};

struct Block
{
    uint8_t deviceCode;
    const uint16_t* ids;
    size_t count;
};

template <size_t N> constexpr Block block(uint8_t deviceCode, const uint16_t (&ids)[N])
{
    return {deviceCode, ids, N};
}

constexpr Block blocks[] = {
    block(1, pulseCounterIds), block(2, pulseCounterIds), block(10, pk40Ids), block(26, pk40Ids),
    block(3, pk28Ids),         block(4, pk28Ids),         block(6, mr61Ids),  block(7, tk50Ids),
    block(8, dw10Ids),         block(9, tk60Ids),         block(14, mr62Ids), block(11, ac10Ids),
    block(12, ir10Ids),        block(13, sm10Ids),        block(16, gzeIds),  block(50, gzeIds),
    block(28, gx3Ids),         block(18, gx4Ids),         block(19, lx9Ids),  block(21, hb5Ids),
    block(29, hb6Ids),         block(24, tk70Ids),        block(27, ht10Ids), block(30, dlx1Ids),
    block(37, mu10Ids),
};

constexpr size_t rowCount()
{
    size_t count = 0;
    for (const Block& b : blocks)
        count += b.count;
    return count;
}
static_assert(rowCount() == DeviceParameterMapRows, "every block row is in the map");

constexpr std::array<DeviceParameterMapRow, DeviceParameterMapRows + 1> flatten()
{
    std::array<DeviceParameterMapRow, DeviceParameterMapRows + 1> map{};
    size_t row = 0;
    for (const Block& b : blocks) {
        for (size_t i = 0; i < b.count; ++i)
            map[row++] = {b.deviceCode, 0, b.ids[i]};
    }
    return map;
}

} // namespace

const std::array<DeviceParameterMapRow, DeviceParameterMapRows + 1> DeviceParameterMap = flatten();

bool IsParamOfDevice(uint8_t deviceCode, uint16_t id)
{
    for (const DeviceParameterMapRow* row = DeviceParameterMap.data(); row->deviceCode != 0;
         ++row) {
        if (row->deviceCode == deviceCode && row->id == id)
            return true;
    }
    return false;
}
