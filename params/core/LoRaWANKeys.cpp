#include "params/core/LoRaWANKeys.h"

#include "params/core/HexText.h"
#include "params/core/ParameterIds.h"
#include "params/core/StoredParameter.h"

#include <QtEndian>
#include <cstdint>

namespace LoRaWANKeys {
namespace {

struct ByteKey
{
    QString Texts::*text;
    uint16_t id;
    Field field;
};

const ByteKey ByteKeys[] = {
    {&Texts::appEui, ParamId::AppEui, Field::AppEui},
    {&Texts::appKey, ParamId::AppKey, Field::AppKey},
    {&Texts::appSKey, ParamId::AppSKey, Field::AppSKey},
    {&Texts::nwkSKey, ParamId::NwkSKey, Field::NwkSKey},
};

// An odd digit count is refused rather than read with an implied leading zero:
// a key one digit short is a typing slip, not a shorter key.
bool storeKey(DeviceValues& values, uint16_t id, const QString& text)
{
    const int size = StoredParameter::bytes(values, id).size();
    if (text.size() != 2 * size || !IsHexDigits(text))
        return false;
    return StoredParameter::store(values, id, QByteArray::fromHex(text.toLatin1()));
}

bool storeDevAddr(DeviceValues& values, const QString& text)
{
    if (!IsHexDigits(text))
        return false;
    bool isNumber = false;
    const uint32_t address = text.toUInt(&isNumber, 16);
    if (!isNumber)
        return false;
    QByteArray bytes(sizeof address, '\0');
    qToLittleEndian(address, bytes.data());
    return StoredParameter::store(values, ParamId::DevAddr, bytes);
}

} // namespace

Texts Load(const DeviceValues& values)
{
    Texts texts;
    for (const ByteKey& key : ByteKeys)
        texts.*key.text =
            QString::fromLatin1(StoredParameter::bytes(values, key.id).toHex().toUpper());
    const uint32_t address =
        qFromLittleEndian<uint32_t>(StoredParameter::bytes(values, ParamId::DevAddr).constData());
    texts.devAddr = QStringLiteral("%1").arg(address, 8, 16, QLatin1Char('0')).toUpper();
    return texts;
}

QList<Field> Store(DeviceValues& values, const Texts& texts)
{
    QList<Field> refused;
    for (const ByteKey& key : ByteKeys) {
        if (!storeKey(values, key.id, texts.*key.text))
            refused.append(key.field);
    }
    if (!storeDevAddr(values, texts.devAddr))
        refused.append(Field::DevAddr);
    return refused;
}

} // namespace LoRaWANKeys
