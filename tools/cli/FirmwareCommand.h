#pragma once

#include <QStringList>

constexpr const char* FirmwareUsage =
    "firmware FILE              update the device's firmware with FILE (*.qbf)";

// quelt-cli firmware FILE: restarts the device into its bootloader and uploads
// the file, showing the progress on standard error.
int runFirmwareCommand(const QStringList& args);
