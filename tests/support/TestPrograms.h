#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The path of one of the project's programs, next to the test executables
// (QUELT_BIN_DIR when CTest runs them).
QString projectProgram(const char* name);

struct ProgramRun
{
    int status; // -1: crashed or did not finish
    QByteArray out;
    QByteArray err;
};

// Runs the project's program `name` with `args` to its end.
ProgramRun runProgram(const char* name, const QStringList& args, int timeoutMs = 20000);
