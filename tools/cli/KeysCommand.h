#pragma once

#include <QStringList>

// quelt-cli keys release: frees the keys file's record of a scrapped device.
extern const char KeysUsage[];

int runKeysCommand(const QStringList& args);
