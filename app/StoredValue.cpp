#include "StoredValue.h"

#include "ParameterRegistry.h"

namespace StoredValue {

QByteArray bytes(uint16_t id)
{
    const uint16_t position = GetParamIndex(id);
    const uint8_t* storage = GetParamStorage(position);
    if (storage == nullptr)
        return {};
    return QByteArray(reinterpret_cast<const char*>(storage), GetParamSize(position));
}

} // namespace StoredValue
