#pragma once

#include <QJsonArray>
#include <QJsonObject>

// Standard output of the device commands carries their JSON result and nothing
// else; the link's own prints and the debug log must not mix into it.
namespace CliOutput {

// Without `log`, debug and info messages (the link's trace among them) are
// dropped; with it they go to standard error.
void setDebugLog(bool log);

// Sends whatever the libraries write to standard output to standard error
// (with the debug log on) or nowhere, keeping the real one for printJson.
void reserveStandardOutput();

void printJson(const QJsonObject& object);
void printJson(const QJsonArray& array);
void printText(const QString& text);

} // namespace CliOutput
