#pragma once

#include "params/core/DeviceCatalogue.h"
#include "params/core/ParameterRegistry.h"

#include <array>
#include <cstdint>

// The values of one device as the program knows them: every parameter's bytes in
// ParameterStorage (the registry's layout, numbers little-endian, texts
// zero-padded) and the model the program works with. Each link has an owner of
// its own, so one process can talk to several devices without their values meeting.
struct DeviceValues
{
    std::array<uint8_t, ParameterStorageSize> ParameterStorage{};
    // Set when the user picks a model and when the device reports its type.
    EDeviceType currentDeviceType = EDeviceType{};
};

// The parameter's bytes inside the owner's storage; nullptr above the last row.
uint8_t* GetParamStorage(DeviceValues& values, uint16_t position);
const uint8_t* GetParamStorage(const DeviceValues& values, uint16_t position);

// Writes the factory default of every setting; state values are left alone.
void SetDefaultSettings(DeviceValues& values);

// Every setting at its factory default, every state value zero, no model yet.
DeviceValues DefaultValues();
