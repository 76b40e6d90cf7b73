#pragma once

#include <QByteArray>
#include <QObject>

// The device's end of the line a simulator plays on: what the configurator
// sends arrives by bytesReceived, the device's output goes out by write. A
// pseudo-terminal for quelt-devsim; an in-process line for tests.
class SimulatorLine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The speed the configurator set on the line, in baud (0 when unknown).
    virtual int baudRate() const = 0;
    virtual void write(const QByteArray& bytes) = 0;

signals:
    void bytesReceived(const QByteArray& bytes);
    // Output sat unread until it was dropped: nobody has the port open.
    void unreadOutputDropped();
};
