#pragma once

#include <QList>
#include <QString>

struct DeviceValues;

// The five LoRaWAN key settings in the text forms people read and type: AppEUI,
// AppKey, AppSKey and NwkSKey as their bytes in stored order, two upper-case
// hexadecimal digits a byte; DevAddr as its 32-bit number, eight hexadecimal
// digits, most significant first.
namespace LoRaWANKeys {

// In the order the fields are checked and stored.
enum class Field
{
    AppEui,
    AppKey,
    AppSKey,
    NwkSKey,
    DevAddr,
};

struct Texts
{
    QString appEui;
    QString appKey;
    QString appSKey;
    QString nwkSKey;
    QString devAddr;
};

// The stored keys as texts.
Texts Load(const DeviceValues& values);

// Checks each field on its own and stores those that are valid: a key needs
// exactly two hexadecimal digits per byte, DevAddr a hexadecimal number that
// fits 32 bits. Returns the refused fields in order; their settings keep their
// stored values.
QList<Field> Store(DeviceValues& values, const Texts& texts);

} // namespace LoRaWANKeys
