#include "params/core/DeviceValues.h"

#include <cstring>

uint8_t* GetParamStorage(DeviceValues& values, uint16_t position)
{
    return GetParamSize(position) == 0
               ? nullptr
               : values.ParameterStorage.data() + GetParamTable()[position].offset;
}

const uint8_t* GetParamStorage(const DeviceValues& values, uint16_t position)
{
    return GetParamStorage(const_cast<DeviceValues&>(values), position);
}

void SetDefaultSettings(DeviceValues& values)
{
    for (uint16_t position = 0; position < ParameterRegistryRows; ++position) {
        const QByteArray bytes = GetParamDefault(position);
        if (!bytes.isEmpty())
            std::memcpy(GetParamStorage(values, position), bytes.constData(), size_t(bytes.size()));
    }
}

DeviceValues DefaultValues()
{
    DeviceValues values;
    SetDefaultSettings(values);
    return values;
}
