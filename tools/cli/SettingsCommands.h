#pragma once

#include <QStringList>

// quelt-cli's settings commands: read them, write them (backed up first and
// verified by reading them back), show what a write would change, and list a
// device's history of writes.
namespace SettingsCommands {

extern const char* const SettingsUsage;
extern const char* const HistoryUsage;

int settings(const QStringList& args);
int history(const QStringList& args);

} // namespace SettingsCommands
