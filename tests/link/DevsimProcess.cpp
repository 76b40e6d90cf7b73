#include "DevsimProcess.h"

#include <QCoreApplication>
#include <QtTest>

namespace {

QString devsimProgram()
{
    const QString dir = qEnvironmentVariableIsSet("QUELT_BIN_DIR")
                            ? qEnvironmentVariable("QUELT_BIN_DIR")
                            : QCoreApplication::applicationDirPath();
    return dir + QStringLiteral("/quelt-devsim");
}

} // namespace

DevsimProcess::DevsimProcess(const QStringList& arguments)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clock.start();
    process.start(devsimProgram(), arguments);
    if (!process.waitForStarted(5000))
        return;
    while (!process.canReadLine() && process.waitForReadyRead(5000)) {
    }
    path = QString::fromLocal8Bit(process.readLine()).trimmed();
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] { collect(); });
}

DevsimProcess::~DevsimProcess()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.write("quit\n");
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

void DevsimProcess::control(const QByteArray& line)
{
    process.write(line + '\n');
    process.waitForBytesWritten(1000);
}

void DevsimProcess::collect()
{
    while (process.canReadLine()) {
        const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
        if (line.startsWith(QLatin1String("rx ")))
            traces.append({clock.elapsed(), line});
    }
}

QList<DevsimProcess::Trace> DevsimProcess::received(int type)
{
    collect();
    QList<Trace> selected;
    for (const Trace& trace : traces) {
        if (type < 0 || trace.line.section(QLatin1Char(' '), 1, 1).toInt() == type)
            selected.append(trace);
    }
    return selected;
}

bool DevsimProcess::waitForReceived(int count, int type, int timeoutMs)
{
    return QTest::qWaitFor([&] { return received(type).size() >= count; }, timeoutMs);
}
