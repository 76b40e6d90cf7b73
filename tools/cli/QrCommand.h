#pragma once

#include <QStringList>

// The usage line of the command, for the tool's help.
extern const char QrUsage[];

// Prints the symbol as JSON {"mask", "modules", "size", "version"}, one string
// of 0 and 1 per row ("1" dark), and writes it as a PNG picture on request.
int runQrCommand(const QStringList& args);
