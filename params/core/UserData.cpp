#include "params/core/UserData.h"

#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstring>

TUserData TUserData::fromBytes(const QByteArray& stored)
{
    TUserData userData;
    if (stored.isEmpty())
        return userData;
    const int available = int(stored.size()) - 1;
    userData.size = uint8_t(std::min({int(uint8_t(stored.at(0))), MaximumBytes, available}));
    std::memcpy(userData.data, stored.constData() + 1, userData.size);
    return userData;
}

QByteArray TUserData::toBytes() const
{
    QByteArray bytes(int(sizeof(TUserData)), '\0');
    const int length = std::min(int(size), MaximumBytes);
    bytes[0] = char(length);
    std::memcpy(bytes.data() + 1, data, size_t(length));
    return bytes;
}

QString UserDataToString(const TUserData& userData)
{
    const int length = std::min(int(userData.size), TUserData::MaximumBytes);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(userData.data), length).toHex().toUpper());
}

TUserData UserDataParse(const QString& text)
{
    TUserData userData;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (userData.size == TUserData::MaximumBytes)
            break;
        userData.data[userData.size++] = uint8_t(part.right(2).toUInt(nullptr, 16));
    }
    return userData;
}

QString NormalisedHexText(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c.toLatin1())) && c.unicode() < 0x80)
            digits.append(c.toUpper());
    }
    QString normal;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 2 == 0)
            normal.append(QLatin1Char(' '));
        normal.append(digits.at(i));
    }
    return normal;
}
