#pragma once

#include "tools/devsim/SimulatorLine.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTimer>

class InProcessPort;

// A line between a simulator and the link inside one process, for tests that
// need no pseudo-terminal: the simulator plays on this object, and an
// InProcessPort opened by portName() is the link's end. It behaves as the
// simulator's pseudo-terminal does: bytes cross in both directions through
// the event loop, never within the call that wrote them; one port at a time
// may have it open (another is refused as busy); the speed the port set is
// the line's; output written while no port has it open waits, and is dropped
// (unreadOutputDropped) once it has sat unread a while, as a USB port drops
// what arrives while it is closed. Destroying the line is pulling the device
// out: an open port reports unplugged().
class InProcessLine : public SimulatorLine
{
    Q_OBJECT

public:
    explicit InProcessLine(QObject* parent = nullptr);
    ~InProcessLine() override;

    // Unique within the process; what DevicePort::open takes.
    QString portName() const { return name; }
    static InProcessLine* find(const QString& name);

    int baudRate() const override { return baud; }
    void write(const QByteArray& bytes) override;

private:
    friend class InProcessPort;

    // Called by the port.
    bool attach(InProcessPort* port, int baudRate);
    void detach(InProcessPort* port);
    void send(const QByteArray& bytes);

    void scheduleDelivery();
    void deliver();
    void dropUnreadOutput();

    QString name;
    QPointer<InProcessPort> host;
    int baud = 0;
    QByteArray toDevice;
    QByteArray toHost;
    bool deliveryScheduled = false;
    QTimer unreadCheck;
    bool wroteSinceCheck = false;
    int unreadAtCheck = 0;
};
