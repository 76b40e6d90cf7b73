#include "params/core/ModelParameters.h"

#include "params/core/DeviceStateMap.h"
#include "params/core/ParameterRegistry.h"

QVector<uint16_t> ModelSettingIds(uint8_t deviceCode)
{
    QVector<uint16_t> ids;
    for (uint16_t position = 0; GetParamSize(position) != 0; ++position) {
        const uint16_t id = GetParamId(position);
        if (GetParamKind(position) == Setting && IsParamOfDevice(deviceCode, id))
            ids.append(id);
    }
    return ids;
}

QVector<uint16_t> ModelStateIds(uint8_t deviceCode)
{
    QVector<uint16_t> ids;
    for (const DeviceStateMapRow& row : DeviceStateMap) {
        if (row.deviceCode == deviceCode)
            ids.append(row.id);
    }
    return ids;
}
