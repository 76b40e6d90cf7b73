#pragma once

#include <QString>

// The path of one of the project's programs, next to the test executables
// (QUELT_BIN_DIR when CTest runs them).
QString projectProgram(const char* name);
