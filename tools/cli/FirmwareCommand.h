#pragma once

#include <QStringList>

extern const char* const FirmwareUsage;

// quelt-cli firmware FILE: restarts the device into its bootloader and uploads
// the file, showing the progress on standard error.
int runFirmwareCommand(const QStringList& args);
