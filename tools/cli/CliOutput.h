#pragma once

#include <QJsonArray>
#include <QJsonObject>

// Standard output of the device commands carries their JSON result and nothing
// else; the link's own prints and the debug log must not mix into it.
namespace CliOutput {

// Without `log`, debug and info messages are dropped; with it they go to
// standard error as usual.
void setDebugLog(bool log);

// How many received values the link has dropped for a wrong size so far. The
// link reports that only in its log, yet a value that did not arrive must not
// be printed or sent back to the device as if it had.
int wrongSizeValues();

// Sends whatever the libraries write to standard output to standard error
// (with the debug log on) or nowhere, keeping the real one for printJson.
void reserveStandardOutput();

void printJson(const QJsonObject& object);
void printJson(const QJsonArray& array);

} // namespace CliOutput
