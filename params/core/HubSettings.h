#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

// Encodings of the hub page (HB-5, HB-6) and the texts of the PK-28 page that
// need no widget: the LTE band mask and zero-padded text parameters.
namespace HubSettings {

// The LTE bands the HB-6 offers, bit i of the band mask allowing band i.
extern const std::array<const char*, 6> BandNames;

// The same as band number to name.
QMap<int, QString> bandNameMap();

bool bandAllowed(uint8_t mask, int band);

// The mask with exactly the checked bands; bits above the offered bands are
// not the form's and keep what the device holds.
uint8_t bandMask(uint8_t stored, const QVector<bool>& checked);

} // namespace HubSettings

// A text parameter: bytes up to the first zero (or its size), UTF-8.
namespace TextParameter {

QString shown(const QByteArray& stored);

// `size` bytes, zero-filled; the text's bytes are copied only when there are at
// most `maximumBytes` of them, so a text too long leaves the parameter empty.
QByteArray stored(const QString& text, int size, int maximumBytes);

// Hub texts always end with a zero byte.
inline QByteArray storedTerminated(const QString& text, int size)
{
    return stored(text, size, size - 1);
}

} // namespace TextParameter
