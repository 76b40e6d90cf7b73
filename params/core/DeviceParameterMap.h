#pragma once

#include "params/core/ConstList.h"

#include <cstdint>

// Which settings each device model carries, from the models' entries in their
// order. A model has a setting exactly when a row holds the (device code,
// setting id) pair.
struct DeviceParameterMapRow
{
    uint8_t deviceCode;
    uint8_t reserved; // always 0
    uint16_t id;
};
static_assert(sizeof(DeviceParameterMapRow) == 4, "map rows are four bytes");

extern const int DeviceParameterMapRows;

// The rows followed by one all-zero row that ends every scan.
extern const ConstList<DeviceParameterMapRow> DeviceParameterMap;

bool IsParamOfDevice(uint8_t deviceCode, uint16_t id);
