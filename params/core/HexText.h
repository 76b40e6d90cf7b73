#pragma once

#include <QString>

// True for a non-empty text of ASCII hexadecimal digits in either case, and
// nothing else: no sign, prefix, spaces or other scripts' digits.
bool IsHexDigits(const QString& text);
