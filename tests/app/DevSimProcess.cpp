#include "DevSimProcess.h"

#include <QDir>

DevSimProcess::DevSimProcess(const QStringList& arguments)
{
    const QString binDir = qEnvironmentVariable("QUELT_BIN_DIR");
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QDir(binDir).filePath(QStringLiteral("quelt-devsim")), arguments);
    if (!process.waitForStarted(5000))
        return;
    while (!process.canReadLine() && process.waitForReadyRead(5000)) {
    }
    if (process.canReadLine())
        portName = QString::fromLocal8Bit(process.readLine()).trimmed();
}

DevSimProcess::~DevSimProcess()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.write("quit\n");
    if (!process.waitForFinished(3000)) {
        process.terminate();
        process.waitForFinished(3000);
    }
}

void DevSimProcess::send(const QByteArray& line)
{
    process.write(line + '\n');
    process.waitForBytesWritten(1000);
}
