#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The free byte string the PK-28 sends along with its Modbus requests
// (parameter 122): a length byte, then up to 64 data bytes, the rest zero.
struct TUserData
{
    static constexpr int MaximumBytes = 64;

    uint8_t size = 0;
    uint8_t data[MaximumBytes] = {};

    // From the stored 65 bytes; a length above 64 is taken as 64.
    static TUserData fromBytes(const QByteArray& stored);
    QByteArray toBytes() const;
};
static_assert(sizeof(TUserData) == 65, "user data is 65 bytes");

// The stored bytes as two hexadecimal digits each, without separators.
QString UserDataToString(const TUserData& userData);

// Blank-separated hexadecimal parts, each giving its low byte; at most 64 parts count.
TUserData UserDataParse(const QString& text);

// The text as the user-data field keeps it: hexadecimal digits only, upper
// case, in pairs counted from the end and separated by single blanks ("A BC").
QString NormalisedHexText(const QString& text);

// The longest text the field takes: 64 pairs and their blanks.
constexpr int UserDataTextLength = 3 * TUserData::MaximumBytes - 1;
