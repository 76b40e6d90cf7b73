#pragma once

#include <QByteArray>
#include <cstdint>

struct DeviceValues;

// Whole-parameter access to an owner's ParameterStorage and the number encoding every
// settings field shares: little-endian, the parameter's own width.
namespace StoredParameter {

// The stored bytes; empty for an id the registry does not hold.
QByteArray bytes(const DeviceValues& values, uint16_t id);

// Writes a value of the parameter's exact size; anything else is refused, so no
// write ever reaches beyond the parameter's own bytes.
bool store(DeviceValues& values, uint16_t id, const QByteArray& value);

// The number held in the bytes (1 to 8 of them), sign-extended when isSigned.
int64_t decode(const QByteArray& bytes, bool isSigned);

// The number in `size` bytes. A number the width cannot hold is clamped to the
// nearest value it can: a field never wraps round to a small one.
QByteArray encode(int64_t value, int size, bool isSigned);

int64_t minimum(int size, bool isSigned);
int64_t maximum(int size, bool isSigned);

} // namespace StoredParameter
