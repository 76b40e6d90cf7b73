#include "params/core/StoredParameter.h"

#include "params/core/DeviceValues.h"

#include <QtGlobal>
#include <cstring>

namespace StoredParameter {

QByteArray bytes(const DeviceValues& values, uint16_t id)
{
    const uint16_t position = GetParamIndex(id);
    const uint8_t* storage = GetParamStorage(values, position);
    if (storage == nullptr)
        return {};
    return QByteArray(reinterpret_cast<const char*>(storage), GetParamSize(position));
}

bool store(DeviceValues& values, uint16_t id, const QByteArray& value)
{
    const uint16_t position = GetParamIndex(id);
    uint8_t* storage = GetParamStorage(values, position);
    if (storage == nullptr || value.size() != GetParamSize(position))
        return false;
    std::memcpy(storage, value.constData(), size_t(value.size()));
    return true;
}

int64_t decode(const QByteArray& bytes, bool isSigned)
{
    const int size = qMin(bytes.size(), 8);
    uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= uint64_t(uint8_t(bytes.at(i))) << (8 * i);
    if (isSigned && size > 0 && size < 8 && ((value >> (8 * size - 1)) & 1))
        value |= ~uint64_t{0} << (8 * size);
    return int64_t(value);
}

int64_t minimum(int size, bool isSigned)
{
    if (!isSigned || size <= 0)
        return 0;
    return size >= 8 ? INT64_MIN : -(int64_t{1} << (8 * size - 1));
}

int64_t maximum(int size, bool isSigned)
{
    if (size <= 0)
        return 0;
    if (size >= 8)
        return INT64_MAX;
    return isSigned ? (int64_t{1} << (8 * size - 1)) - 1 : (int64_t{1} << (8 * size)) - 1;
}

QByteArray encode(int64_t value, int size, bool isSigned)
{
    const uint64_t clamped =
        uint64_t(qBound(minimum(size, isSigned), value, maximum(size, isSigned)));
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(uint8_t(clamped >> (8 * i)));
    return bytes;
}

} // namespace StoredParameter
