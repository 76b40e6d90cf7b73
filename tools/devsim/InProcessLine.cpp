#include "tools/devsim/InProcessLine.h"

#include "tools/devsim/InProcessPort.h"

#include <QHash>
#include <utility>

namespace {

// As on the pseudo-terminal: a port that is open reads within milliseconds.
constexpr int UnreadCheckMs = 500;

QHash<QString, InProcessLine*>& linesByName()
{
    static QHash<QString, InProcessLine*> lines;
    return lines;
}

} // namespace

InProcessLine::InProcessLine(QObject* parent) : SimulatorLine(parent)
{
    static int made = 0;
    name = QStringLiteral("inprocess:%1").arg(++made);
    linesByName().insert(name, this);
    connect(&unreadCheck, &QTimer::timeout, this, &InProcessLine::dropUnreadOutput);
    unreadCheck.start(UnreadCheckMs);
}

InProcessLine::~InProcessLine()
{
    linesByName().remove(name);
    if (host)
        host->lineGone();
}

InProcessLine* InProcessLine::find(const QString& name)
{
    return linesByName().value(name);
}

void InProcessLine::write(const QByteArray& bytes)
{
    toHost.append(bytes);
    wroteSinceCheck = true;
    if (host)
        scheduleDelivery();
}

bool InProcessLine::attach(InProcessPort* port, int baudRate)
{
    if (host && host != port)
        return false;
    host = port;
    baud = baudRate;
    if (!toHost.isEmpty())
        scheduleDelivery();
    return true;
}

void InProcessLine::detach(InProcessPort* port)
{
    if (host == port)
        host = nullptr;
}

void InProcessLine::send(const QByteArray& bytes)
{
    toDevice.append(bytes);
    scheduleDelivery();
}

void InProcessLine::scheduleDelivery()
{
    if (deliveryScheduled)
        return;
    deliveryScheduled = true;
    QMetaObject::invokeMethod(this, &InProcessLine::deliver, Qt::QueuedConnection);
}

void InProcessLine::deliver()
{
    deliveryScheduled = false;
    if (!toDevice.isEmpty()) {
        const QByteArray bytes = std::exchange(toDevice, QByteArray());
        if (host)
            host->written(bytes.size());
        emit bytesReceived(bytes);
    }
    if (host && !toHost.isEmpty())
        host->receive(std::exchange(toHost, QByteArray()));
}

void InProcessLine::dropUnreadOutput()
{
    int unread = host ? 0 : int(toHost.size());
    // Still there from the last check with nothing added: nobody has the port open.
    if (unread > 0 && unread == unreadAtCheck && !wroteSinceCheck) {
        toHost.clear();
        unread = 0;
        emit unreadOutputDropped();
    }
    unreadAtCheck = unread;
    wroteSinceCheck = false;
}
