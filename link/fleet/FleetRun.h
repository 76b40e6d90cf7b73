#pragma once

#include "link/fleet/FleetDevice.h"

#include <QList>
#include <QObject>
#include <functional>

// The devices of one fleet run, all working at once in the one event loop.
class FleetRun : public QObject
{
    Q_OBJECT

public:
    explicit FleetRun(const QList<FleetTarget>& targets, QObject* parent = nullptr);

    const QList<FleetDevice*>& devices() const { return members; }
    void setStepTimeout(int seconds);

    // Starts `job` on every device; finished() follows once all have finished.
    void start(const std::function<void(FleetDevice&)>& job);
    bool running() const { return unfinished > 0; }
    // Runs the event loop until every device has finished.
    void wait();

signals:
    void deviceChanged(int index);
    void finished();

private:
    QList<FleetDevice*> members;
    int unfinished = 0;
};
