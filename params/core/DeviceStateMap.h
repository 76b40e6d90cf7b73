#pragma once

#include <array>
#include <cstdint>

// The state values each device model reports, in the order they are read.
struct DeviceStateMapRow
{
    uint8_t deviceCode;
    uint16_t id;
};

constexpr int DeviceStateMapRows = 627;

extern const std::array<DeviceStateMapRow, DeviceStateMapRows> DeviceStateMap;
