#include "link/fleet/FleetRun.h"

#include "link/core/SerialDevicePort.h"

#include <QEventLoop>

FleetRun::FleetRun(const QList<FleetTarget>& targets, QObject* parent) : QObject(parent)
{
    for (const FleetTarget& target : targets) {
        auto* device = new FleetDevice(target, std::make_unique<SerialDevicePort>(), this);
        const int index = members.size();
        members.append(device);
        connect(device, &FleetDevice::changed, this, [this, index] { emit deviceChanged(index); });
        connect(device, &FleetDevice::finished, this, [this] {
            if (--unfinished == 0)
                emit finished();
        });
    }
}

void FleetRun::setStepTimeout(int seconds)
{
    for (FleetDevice* device : members)
        device->setStepTimeout(seconds);
}

void FleetRun::start(const std::function<void(FleetDevice&)>& job)
{
    unfinished = members.size();
    if (members.isEmpty()) {
        emit finished();
        return;
    }
    for (FleetDevice* device : members)
        job(*device);
}

void FleetRun::wait()
{
    if (!running())
        return;
    QEventLoop loop;
    connect(this, &FleetRun::finished, &loop, &QEventLoop::quit);
    loop.exec();
}
