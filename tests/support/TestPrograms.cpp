#include "tests/support/TestPrograms.h"

#include <QCoreApplication>
#include <QProcess>

QString projectProgram(const char* name)
{
    return qEnvironmentVariable("QUELT_BIN_DIR", QCoreApplication::applicationDirPath()) +
           QLatin1Char('/') + QLatin1String(name);
}

ProgramRun runProgram(const char* name, const QStringList& args, int timeoutMs)
{
    QProcess process;
    process.start(projectProgram(name), args);
    if (!process.waitForFinished(timeoutMs))
        return {-1, {}, "did not finish"};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
