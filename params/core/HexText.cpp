#include "params/core/HexText.h"

#include <algorithm>

bool IsHexDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t unit = c.unicode();
        return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'F') ||
               (unit >= u'a' && unit <= u'f');
    });
}
