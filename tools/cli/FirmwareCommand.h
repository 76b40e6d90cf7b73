#pragma once

#include <QStringList>

constexpr const char* FirmwareUsage =
    "firmware FILE [--recover]  update the device's firmware with FILE (*.qbf);\n"
    "                             --recover: the device waits in its bootloader";

// quelt-cli firmware FILE: restarts the device into its bootloader and uploads
// the file, showing the progress on standard error.
int runFirmwareCommand(const QStringList& args);
