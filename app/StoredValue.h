#pragma once

#include "params/core/DeviceValues.h"

#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <cstring>

// Reads parameter values out of an owner's ParameterStorage by id (little-endian, as stored).
namespace StoredValue {

// The stored bytes of the parameter; empty for an id the registry does not hold.
QByteArray bytes(const DeviceValues& values, uint16_t id);

// The value as a number of type T. Never reads beyond the parameter's own bytes:
// a parameter narrower than T is zero-extended, an unknown id reads as 0.
template <typename T> T number(const DeviceValues& values, uint16_t id)
{
    const QByteArray raw = bytes(values, id);
    unsigned char buffer[sizeof(T)] = {};
    std::memcpy(buffer, raw.constData(), qMin<size_t>(sizeof(T), size_t(raw.size())));
    return qFromLittleEndian<T>(buffer);
}

// Element i of a parameter that holds an array of T; 0 beyond its end.
template <typename T> T element(const QByteArray& raw, int i)
{
    const int offset = i * int(sizeof(T));
    if (offset + int(sizeof(T)) > raw.size())
        return T{};
    return qFromLittleEndian<T>(raw.constData() + offset);
}

} // namespace StoredValue
