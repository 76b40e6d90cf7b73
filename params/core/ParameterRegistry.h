#pragma once

#include "params/core/DeviceParameterMap.h"
#include "params/core/ParameterIds.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Every value exchanged with a device is a numbered, fixed-size parameter. This
// table names them all; the values themselves live in a ParameterStorage, one per
// device the program works with, held by its DeviceValues.

enum ParamKind : uint8_t
{
    Setting = 1,
    State = 2,
};

struct ParameterDescriptor
{
    uint16_t id;
    uint16_t offset; // where this parameter's bytes start inside ParameterStorage
    uint8_t size;
    uint8_t kind; // ParamKind
};

constexpr uint16_t ParameterRegistryRows = 181;

// What GetParamIndex reports for an id no row holds. It is above the last row,
// so GetParamSize and GetParamId give 0 and GetParamStorage gives nullptr for
// it: a caller that checks the size can never reach another parameter's bytes.
constexpr uint16_t InvalidParamPosition = 0xFFFF;

// The bytes of every parameter laid end to end in row order (the two ids of the
// temperature share theirs): the size of one ParameterStorage.
constexpr size_t ParameterStorageSize = 1062;

uint16_t GetParamIndex(uint16_t id);
uint8_t GetParamSize(uint16_t position);
uint8_t GetParamKind(uint16_t position); // 0 (no kind) above the last row
uint16_t GetParamId(uint16_t position);
const ParameterDescriptor* GetParamTable();

// The factory default of a setting, of its exact size; empty for state values and
// positions above the last row.
QByteArray GetParamDefault(uint16_t position);
