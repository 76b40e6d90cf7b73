#pragma once

#include "params/core/DeviceCatalogue.h"
#include "params/core/ModelTable.h"

// How the link treats a model's line.
namespace LinkModels {

// Gas meter sensors: 9600 baud, commands wait for the state poll to go out.
inline bool isGze(EDeviceType type)
{
    return modelRow(type).framedCommands;
}

// Models whose line echoes what is sent: firmware goes out in chunks.
inline bool isEchoLine(EDeviceType type)
{
    return modelRow(type).echoesLine;
}

} // namespace LinkModels
