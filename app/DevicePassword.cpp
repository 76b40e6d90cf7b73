#include "app/DevicePassword.h"

#include "params/core/HexText.h"

DevicePassword DevicePassword::parse(const QString& text)
{
    if (text.isEmpty())
        return {Missing, 0};
    bool fits = false;
    const uint16_t value = text.toUShort(&fits, 16);
    if (!IsHexDigits(text) || !fits)
        return {Malformed, 0};
    return {Valid, value};
}
