#pragma once

#include <QStringList>

// One sub-command of quelt-cli. `run` gets the words after the command name and
// returns the process exit status: 0 success, 1 link failure, 2 usage or bad
// input, 3 the device refused.
struct CliCommand
{
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args);
};

enum CliExit
{
    ExitOk = 0,
    ExitLinkFailure = 1,
    ExitUsage = 2,
    ExitRefused = 3
};
