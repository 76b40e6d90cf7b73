#include "tests/support/DevsimProcess.h"

#include "link/core/SerialDevicePort.h"
#include "tests/support/TestPrograms.h"

#include <QtTest>

DevsimProcess::DevsimProcess(const QStringList& arguments)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(projectProgram("quelt-devsim"), arguments);
    if (!process.waitForStarted(5000))
        return;
    while (!process.canReadLine() && process.waitForReadyRead(5000)) {
    }
    path = QString::fromLocal8Bit(process.readLine()).trimmed();
    plugged = std::make_unique<PluggedName>(path);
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

std::unique_ptr<DevicePort> DevsimProcess::makePort()
{
    return std::make_unique<SerialDevicePort>();
}

void DevsimProcess::control(const QByteArray& line)
{
    process.write(line + '\n');
    process.waitForBytesWritten(1000);
}

void DevsimProcess::kill()
{
    collect();
    if (plugged)
        plugged->pull();
    process.kill();
    process.waitForFinished(3000);
}

void DevsimProcess::collect()
{
    while (process.canReadLine()) {
        traces.add(QString::fromLocal8Bit(process.readLine()).trimmed());
    }
}

QList<DevsimProcess::Trace> DevsimProcess::received(int type)
{
    collect();
    return traces.received(type);
}

bool DevsimProcess::waitForReceived(int count, int type, int timeoutMs)
{
    return QTest::qWaitFor([&] { return received(type).size() >= count; }, timeoutMs);
}

QByteArray DevsimProcess::storedValue(uint16_t id)
{
    const QString prefix = QStringLiteral("value %1").arg(id);
    collect();
    const int from = int(traces.all().size());
    control("get " + QByteArray::number(id));
    QString answer;
    const bool answered = QTest::qWaitFor(
        [&] {
            collect();
            const QList<Trace>& lines = traces.all();
            for (int i = from; i < lines.size() && answer.isNull(); ++i) {
                if (lines.at(i).line.section(QLatin1Char(' '), 0, 1) == prefix)
                    answer = lines.at(i).line.section(QLatin1Char(' '), 2);
            }
            return !answer.isNull();
        },
        5000);
    return answered ? QByteArray::fromHex(answer.toLatin1()) : QByteArray();
}

QStringList DevsimProcess::takeLines()
{
    process.waitForReadyRead(200);
    collect();
    return traces.take();
}
