#include "tests/support/InProcessDevsim.h"

#include "tools/devsim/DeviceSimulator.h"
#include "tools/devsim/InProcessLine.h"
#include "tools/devsim/InProcessPort.h"
#include "tools/devsim/SimulatorRun.h"

#include <QtTest>

InProcessDevsim::InProcessDevsim(const QStringList& arguments)
{
    QString error;
    const std::optional<SimulatorOptions> options =
        SimulatorOptions::parse(QStringList{QStringLiteral("quelt-devsim")} + arguments, &error);
    if (options)
        run = SimulatorRun::create(*options, &error);
    if (!run) {
        qWarning("quelt-devsim in-process: %s", qPrintable(error));
        return;
    }
    line = std::make_unique<InProcessLine>();
    run->attach(*line, trace);
}

InProcessDevsim::~InProcessDevsim() = default;

QString InProcessDevsim::portName() const
{
    return line ? line->portName() : QString();
}

std::unique_ptr<DevicePort> InProcessDevsim::makePort()
{
    return std::make_unique<InProcessPort>();
}

DeviceSimulator* InProcessDevsim::simulator() const
{
    return run ? run->simulator() : nullptr;
}

void InProcessDevsim::kill()
{
    collect();
    run.reset();
    line.reset();
}

void InProcessDevsim::collect()
{
    trace.flush();
    for (int end = printed.indexOf(QLatin1Char('\n'), collected); end >= 0;
         end = printed.indexOf(QLatin1Char('\n'), collected)) {
        traces.add(printed.mid(collected, end - collected).trimmed());
        collected = end + 1;
    }
}

QList<InProcessDevsim::Trace> InProcessDevsim::received(int type)
{
    collect();
    return traces.received(type);
}

bool InProcessDevsim::waitForReceived(int count, int type, int timeoutMs)
{
    return QTest::qWaitFor([&] { return received(type).size() >= count; }, timeoutMs);
}

QByteArray InProcessDevsim::storedValue(uint16_t id) const
{
    return simulator() ? simulator()->value(id) : QByteArray();
}

QStringList InProcessDevsim::takeLines()
{
    collect();
    return traces.take();
}
