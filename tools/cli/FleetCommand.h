#pragma once

#include <QStringList>

// quelt-cli fleet: every plugged device at once, each on a link of its own.
namespace FleetCommand {

extern const char* const Usage;

int run(const QStringList& args);

} // namespace FleetCommand
