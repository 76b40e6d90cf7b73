#include "TestPrograms.h"

#include <QCoreApplication>

QString projectProgram(const char* name)
{
    return qEnvironmentVariable("QUELT_BIN_DIR", QCoreApplication::applicationDirPath()) +
           QLatin1Char('/') + QLatin1String(name);
}
