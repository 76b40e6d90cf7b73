#include "tests/support/CliProcess.h"

#include "tests/support/DevsimProcess.h"
#include "tests/support/TestPrograms.h"

#include <QProcess>
#include <QProcessEnvironment>

CliRun runCli(const QStringList& args, const QByteArray& input, const QString& simulatedPorts)
{
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUELT_SIMULATED_PORTS"), simulatedPorts);
    cli.setProcessEnvironment(environment);
    cli.start(projectProgram("quelt-cli"), args);
    cli.write(input);
    cli.closeWriteChannel();
    CliRun run;
    if (!cli.waitForFinished(60000)) {
        cli.kill();
        cli.waitForFinished();
        return run;
    }
    run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.out = cli.readAllStandardOutput();
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

QStringList portArgs(const DevsimProcess& simulator, const QStringList& more)
{
    return QStringList{QStringLiteral("--port"), simulator.slavePath()} + more;
}
