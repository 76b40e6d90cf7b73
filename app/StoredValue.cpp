#include "app/StoredValue.h"

#include "params/core/StoredParameter.h"

namespace StoredValue {

QByteArray bytes(const DeviceValues& values, uint16_t id)
{
    return StoredParameter::bytes(values, id);
}

} // namespace StoredValue
