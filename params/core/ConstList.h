#pragma once

#include <cstddef>

// A constant list made elsewhere, read in place: the models' lists point into
// arrays they share, and the lists made from the models' entries are read
// without their callers knowing their lengths while compiling.
template <typename T> struct ConstList
{
    const T* items = nullptr;
    size_t count = 0;

    constexpr const T* begin() const { return items; }
    constexpr const T* end() const { return items + count; }
    constexpr const T* data() const { return items; }
    constexpr const T& operator[](size_t index) const { return items[index]; }
    constexpr const T& front() const { return items[0]; }
    constexpr size_t size() const { return count; }
    constexpr bool empty() const { return count == 0; }
};
