#pragma once

#include <QStringList>

// quelt-devsim --test-firmware: runs the simulated test firmware until quit.
int runTestFirmware(const QStringList& arguments);
