#pragma once

#include "params/core/ConstList.h"

#include <cstdint>

// The state values each device model reports, in the order they are read, from
// the models' entries.
struct DeviceStateMapRow
{
    uint8_t deviceCode;
    uint16_t id;
};

extern const int DeviceStateMapRows;
extern const ConstList<DeviceStateMapRow> DeviceStateMap;
