#include "tests/support/DevsimProcess.h"

#include "tests/support/TestPrograms.h"

#include <QtTest>

DevsimProcess::DevsimProcess(const QStringList& arguments)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clock.start();
    process.start(projectProgram("quelt-devsim"), arguments);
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

void DevsimProcess::kill()
{
    collect();
    process.kill();
    process.waitForFinished(3000);
}

void DevsimProcess::collect()
{
    while (process.canReadLine()) {
        traces.append({clock.elapsed(), QString::fromLocal8Bit(process.readLine()).trimmed()});
    }
}

QList<DevsimProcess::Trace> DevsimProcess::received(int type)
{
    collect();
    QList<Trace> selected;
    for (const Trace& trace : traces) {
        if (!trace.line.startsWith(QLatin1String("rx ")))
            continue;
        if (type < 0 || trace.line.section(QLatin1Char(' '), 1, 1).toInt() == type)
            selected.append(trace);
    }
    return selected;
}

bool DevsimProcess::waitForReceived(int count, int type, int timeoutMs)
{
    return QTest::qWaitFor([&] { return received(type).size() >= count; }, timeoutMs);
}

QByteArray DevsimProcess::storedValue(uint16_t id)
{
    const QString prefix = QStringLiteral("value %1").arg(id);
    collect();
    const int from = int(traces.size());
    control("get " + QByteArray::number(id));
    QString answer;
    const bool answered = QTest::qWaitFor(
        [&] {
            collect();
            for (int i = from; i < traces.size() && answer.isNull(); ++i) {
                if (traces.at(i).line.section(QLatin1Char(' '), 0, 1) == prefix)
                    answer = traces.at(i).line.section(QLatin1Char(' '), 2);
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
    QStringList lines;
    for (; taken < traces.size(); ++taken)
        lines.append(traces.at(taken).line);
    return lines;
}
