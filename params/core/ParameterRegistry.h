#pragma once

#include "params/core/DeviceParameterMap.h"
#include "params/core/ParameterIds.h"

#include <cstddef>
#include <cstdint>

// Every value exchanged with a device is a numbered, fixed-size parameter. This
// table names them all; the values themselves live in ParameterStorage.

enum ParamKind : uint8_t
{
    Setting = 1,
    State = 2,
};

struct ParameterDescriptor
{
    uint16_t id;
    uint8_t* storage; // this parameter's bytes inside ParameterStorage
    uint8_t size;
    uint8_t kind; // ParamKind
};

constexpr uint16_t ParameterRegistryRows = 181;

// What GetParamIndex reports for an id no row holds. It is above the last row,
// so GetParamSize and GetParamId give 0 and GetParamStorage gives nullptr for
// it: a caller that checks the size can never reach another parameter's bytes.
constexpr uint16_t InvalidParamPosition = 0xFFFF;

// One program-wide area with the current value of every parameter, zero at
// start. Multi-byte values are little-endian; texts are zero-padded.
extern uint8_t ParameterStorage[];
extern const size_t ParameterStorageSize;

uint16_t GetParamIndex(uint16_t id);
uint8_t* GetParamStorage(uint16_t position);
uint8_t GetParamSize(uint16_t position);
uint8_t GetParamKind(uint16_t position); // 0 (no kind) above the last row
uint16_t GetParamId(uint16_t position);
const ParameterDescriptor* GetParamTable();

// Writes the factory default of every setting; state values are left alone.
void SetDefaultSettings();
