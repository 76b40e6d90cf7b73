#pragma once

#include <array>
#include <cstdint>

// Which settings each device model carries. A model has a setting exactly when
// a row holds the (device code, setting id) pair; the row order has no meaning.
struct DeviceParameterMapRow
{
    uint8_t deviceCode;
    uint8_t reserved; // always 0
    uint16_t id;
};
static_assert(sizeof(DeviceParameterMapRow) == 4, "map rows are four bytes");

constexpr int DeviceParameterMapRows = 663;

// The rows followed by one all-zero row that ends every scan.
extern const std::array<DeviceParameterMapRow, DeviceParameterMapRows + 1> DeviceParameterMap;

bool IsParamOfDevice(uint8_t deviceCode, uint16_t id);
