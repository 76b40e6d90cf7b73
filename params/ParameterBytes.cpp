#include "ParameterBytes.h"

#include "ParameterRegistry.h"

#include <cstring>

QByteArray ReadParamBytes(uint16_t id)
{
    const uint16_t position = GetParamIndex(id);
    const uint8_t* storage = GetParamStorage(position);
    if (storage == nullptr)
        return {};
    return QByteArray(reinterpret_cast<const char*>(storage), GetParamSize(position));
}

bool WriteParamBytes(uint16_t id, const QByteArray& bytes)
{
    const uint16_t position = GetParamIndex(id);
    uint8_t* storage = GetParamStorage(position);
    if (storage == nullptr || bytes.size() != GetParamSize(position))
        return false;
    std::memcpy(storage, bytes.constData(), size_t(bytes.size()));
    return true;
}
