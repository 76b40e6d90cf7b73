#include "tools/devsim/DeviceProfile.h"

#include "params/core/ModelTable.h"

int DeviceProfile::baudRate() const
{
    return modelRow(model).lineSpeed;
}

bool DeviceProfile::echoesLine() const
{
    return modelRow(model).echoesLine;
}

const SimulatedParameter* DeviceProfile::find(uint16_t id) const
{
    for (const SimulatedParameter& parameter : parameters) {
        if (parameter.id == id)
            return &parameter;
    }
    return nullptr;
}
