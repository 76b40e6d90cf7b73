#pragma once

#include <QString>
#include <cstdint>

// The device's access password as the user types it: hexadecimal digits in
// either case, leading zeros allowed, at most FFFF.
struct DevicePassword
{
    enum Status
    {
        Valid,
        Missing,  // nothing typed
        Malformed // not hexadecimal, or above FFFF
    };

    static DevicePassword parse(const QString& text);

    Status status = Missing;
    uint16_t value = 0;
};
