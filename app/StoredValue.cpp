#include "app/StoredValue.h"

#include "params/core/StoredParameter.h"

namespace StoredValue {

QByteArray bytes(uint16_t id)
{
    return StoredParameter::bytes(id);
}

} // namespace StoredValue
