#pragma once

#include "tools/cli/DeviceSession.h"

#include <QStringList>

// The quelt-cli commands that talk to a device (or list the ports one may sit
// on). Each prints its JSON result on standard output and returns the exit status.
namespace DeviceCommands {

void setOptions(const DeviceOptions& options);
const DeviceOptions& options();
// The model given with --model, else the PK-20.
uint8_t expectedModel();

int ports(const QStringList& args);
int identify(const QStringList& args);
int state(const QStringList& args);
int command(const QStringList& args);
int password(const QStringList& args);

} // namespace DeviceCommands
