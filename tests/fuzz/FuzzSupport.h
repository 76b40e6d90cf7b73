#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// What the fuzz targets share. FuzzSupport.cpp gives each of them an
// application object for the Qt classes under test and silence before its
// first input, since formatting trace lines costs more than the parsing they
// describe.
namespace FuzzSupport {

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

} // namespace FuzzSupport
