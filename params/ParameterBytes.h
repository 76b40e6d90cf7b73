#pragma once

#include <QByteArray>
#include <cstdint>

// A parameter's bytes in ParameterStorage as a byte array, for code that edits
// whole values rather than numbers.

// Empty for an id the registry does not hold.
QByteArray ReadParamBytes(uint16_t id);

// Replaces the stored bytes; refuses (false, storage untouched) an unknown id or
// bytes that are not exactly the parameter's size.
bool WriteParamBytes(uint16_t id, const QByteArray& bytes);
