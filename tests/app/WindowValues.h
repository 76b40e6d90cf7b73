#pragma once

#include "app/MainWindow.h"
#include "link/core/DeviceExchanger.h"

// The values the window works with: its link's.
inline DeviceValues& windowValues(const MainWindow& window)
{
    return window.findChild<DeviceExchanger*>()->values();
}
