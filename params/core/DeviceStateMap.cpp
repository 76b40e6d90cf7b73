#include "params/core/DeviceStateMap.h"

#include <cstddef>

namespace {

// Runs of consecutive state ids; a single id is a run of one.
struct IdRun
{
    uint16_t first;
    uint16_t last;
};

constexpr IdRun R(uint16_t first, uint16_t last)
{
    return {first, last};
}

constexpr IdRun R(uint16_t id)
{
    return {id, id};
}

constexpr IdRun pk20State[] = {R(1001, 1006), R(1008, 1023), R(1026), R(1027),
                               R(1028),       R(1029),       R(1030), R(1048)};
constexpr IdRun pk24State[] = {R(1001, 1006), R(1008, 1030), R(1048)};
constexpr IdRun pk28State[] = {R(1001, 1006), R(1008, 1021), R(1024), R(1025),
                               R(1028),       R(1029),       R(1091), R(1048)};
constexpr IdRun mrState[] = {R(1001, 1006), R(1008, 1019), R(1028), R(1029), R(1030), R(1048)};
constexpr IdRun tk50State[] = {R(1001, 1006), R(1008, 1019), R(1029), R(1024), R(1030), R(1048)};
constexpr IdRun dw10State[] = {R(1001, 1006), R(1008, 1019), R(1028), R(1029),
                               R(1030),       R(1048),       R(1049), R(1050)};
constexpr IdRun ac10State[] = {R(1001, 1006), R(1008, 1019), R(1028), R(1029),
                               R(1030),       R(1048),       R(1051)};
constexpr IdRun kivoState[] = {R(1001, 1006), R(1008, 1019), R(1029), R(1030), R(1048)};
constexpr IdRun gzeState[] = {R(1001, 1006), R(1008, 1019), R(1029), R(1030),
                              R(1031),       R(1032),       R(1048)};
constexpr IdRun gx4State[] = {R(1001, 1006), R(1008, 1019), R(1024), R(1025), R(1028),
                              R(1029),       R(1030),       R(1034), R(1048)};
constexpr IdRun lx9State[] = {R(1001, 1006), R(1008, 1019), R(1029),
                              R(1030),       R(1041, 1047), R(1048)};
constexpr IdRun hb5State[] = {R(1001, 1006), R(1008), R(1009), R(1010), R(1016, 1019),
                              R(1024),       R(1025), R(1028), R(1029), R(1030),
                              R(1035, 1040), R(1020), R(1021)};
constexpr IdRun tk70State[] = {R(1001, 1006), R(1008), R(1009), R(1010), R(1014, 1019),
                               R(1028),       R(1029), R(1030), R(1048)};
constexpr IdRun ht10State[] = {R(1001, 1006), R(1008, 1019), R(1028),      R(1029),
                               R(1030),       R(1048),       R(1049, 1053)};
constexpr IdRun hb6State[] = {R(1001, 1006), R(1008), R(1009), R(1010), R(1016, 1019),
                              R(1024),       R(1025), R(1028), R(1029), R(1030),
                              R(1035, 1040), R(1020), R(1021), R(1054), R(1048)};
constexpr IdRun dlx1State[] = {R(1001, 1006), R(1008, 1019), R(1028), R(1029), R(1030),
                               R(1048),       R(1042),       R(1043), R(1051), R(1060),
                               R(1055),       R(1056),       R(1057), R(1059), R(1061)};
constexpr IdRun mu10State[] = {R(1001, 1006), R(1008, 1019), R(1028), R(1029), R(1030),
                               R(1048),       R(1051),       R(1052), R(1053), R(1060),
                               R(1093),       R(1094),       R(1095)};

struct Group
{
    uint8_t deviceCode;
    const IdRun* runs;
    size_t count;
};

template <size_t N> constexpr Group group(uint8_t deviceCode, const IdRun (&runs)[N])
{
    return {deviceCode, runs, N};
}

constexpr Group groups[] = {
    group(1, pk20State),  group(2, pk24State),  group(10, pk24State), group(26, pk24State),
    group(3, pk28State),  group(4, pk28State),  group(6, mrState),    group(9, mrState),
    group(28, mrState),   group(7, tk50State),  group(8, dw10State),  group(11, ac10State),
    group(12, kivoState), group(13, kivoState), group(14, kivoState), group(16, gzeState),
    group(50, gzeState),  group(18, gx4State),  group(19, lx9State),  group(21, hb5State),
    group(24, tk70State), group(27, ht10State), group(29, hb6State),  group(30, dlx1State),
    group(37, mu10State),
};

constexpr size_t rowCount()
{
    size_t count = 0;
    for (const Group& g : groups) {
        for (size_t i = 0; i < g.count; ++i)
            count += g.runs[i].last - g.runs[i].first + 1u;
    }
    return count;
}
static_assert(rowCount() == DeviceStateMapRows, "every state run is in the map");

constexpr std::array<DeviceStateMapRow, DeviceStateMapRows> flatten()
{
    std::array<DeviceStateMapRow, DeviceStateMapRows> map{};
    size_t row = 0;
    for (const Group& g : groups) {
        for (size_t i = 0; i < g.count; ++i) {
            for (unsigned id = g.runs[i].first; id <= g.runs[i].last; ++id)
                map[row++] = {g.deviceCode, static_cast<uint16_t>(id)};
        }
    }
    return map;
}

} // namespace

const std::array<DeviceStateMapRow, DeviceStateMapRows> DeviceStateMap = flatten();
