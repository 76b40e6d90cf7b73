#pragma once

#include <QStringList>

// quelt-cli production: one device's production test run with the test
// firmware, for lines that run without a person at a window.
namespace ProductionCommand {

extern const char* const Usage;

// True when the arguments (program name first) name the production command;
// its options may then stand before the command word as well as after it, and
// *options receives them all, without the program name and the command word.
bool requested(const QStringList& arguments, QStringList* options);

// The arguments without the program name and the command word.
int run(const QStringList& options);

} // namespace ProductionCommand
