#pragma once

#include "DeviceCatalogue.h"

// How the link treats a model's line; one place to point at when the model
// table learns these facts.
namespace LinkModels {

// Gas meter sensors: 9600 baud, commands wait for the state poll to go out.
inline bool isGze(EDeviceType type)
{
    return type == GZE1 || type == GZE1_V2;
}

// Models whose line echoes what is sent: opened by name only, firmware in chunks.
inline bool isEchoLine(EDeviceType type)
{
    return isGze(type) || type == GX3;
}

} // namespace LinkModels
