#include "DeviceProfile.h"

#include "DeviceCatalogue.h"

int DeviceProfile::baudRate() const
{
    return model == GZE1 || model == GZE1_V2 ? 9600 : 115200;
}

bool DeviceProfile::echoesLine() const
{
    return model == GZE1 || model == GX3 || model == GZE1_V2;
}

const SimulatedParameter* DeviceProfile::find(uint16_t id) const
{
    for (const SimulatedParameter& parameter : parameters) {
        if (parameter.id == id)
            return &parameter;
    }
    return nullptr;
}
