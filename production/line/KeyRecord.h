#pragma once

#include <QString>

// The identity a key-programming device receives on the line, as written in the
// keys file: hexadecimal digits without separators.
struct KeyRecord
{
    QString devEui; // 16 digits
    QString appEui; // 16 digits
    QString appKey; // 32 digits
};

// Everything of an AppKey but its last four digits replaced by '*', wherever a
// text names it ("AppKey:", "AppKEY=", ...). The operator sees that a key went
// out, not the key.
QString maskAppKeys(const QString& text);
