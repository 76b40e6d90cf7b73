#include "tools/devsim/InProcessPort.h"

#include "tools/devsim/InProcessLine.h"

#include <QIODevice>
#include <cstring>

// The port's bytes: what the line delivered, read as from a serial port.
class InProcessPortIo : public QIODevice
{
public:
    explicit InProcessPortIo(InProcessPort* owner) : QIODevice(owner), port(owner) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return incoming.size() + QIODevice::bytesAvailable(); }
    void close() override
    {
        // As a serial port does, closing forgets what was not read.
        incoming.clear();
        QIODevice::close();
    }

    void take(const QByteArray& bytes)
    {
        incoming.append(bytes);
        emit readyRead();
    }
    void confirmWritten(qint64 count) { emit bytesWritten(count); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const int count = int(qMin<qint64>(maxSize, incoming.size()));
        std::memcpy(data, incoming.constData(), size_t(count));
        incoming.remove(0, count);
        return count;
    }
    qint64 writeData(const char* data, qint64 size) override
    {
        return port->send(QByteArray(data, int(size))) ? size : -1;
    }

private:
    InProcessPort* port;
    QByteArray incoming;
};

InProcessPort::InProcessPort(QObject* parent) : DevicePort(parent), bytes(new InProcessPortIo(this))
{
}

InProcessPort::~InProcessPort()
{
    if (line)
        line->detach(this);
}

bool InProcessPort::open(const QString& name, int baudRate)
{
    close();
    portName = name;
    speed = baudRate;
    return reopen();
}

bool InProcessPort::reopen()
{
    if (isOpen())
        return false;
    InProcessLine* target = InProcessLine::find(portName);
    if (!target || !target->attach(this, speed))
        return false;
    line = target;
    bytes->open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    return true;
}

void InProcessPort::close()
{
    if (line)
        line->detach(this);
    line = nullptr;
    bytes->close();
}

bool InProcessPort::isOpen() const
{
    return bytes->isOpen();
}

QIODevice* InProcessPort::io()
{
    return bytes;
}

void InProcessPort::receive(const QByteArray& received)
{
    if (bytes->isOpen())
        bytes->take(received);
}

void InProcessPort::written(qint64 count)
{
    bytes->confirmWritten(count);
}

void InProcessPort::lineGone()
{
    // The port stays open, as a pulled serial port does, until its user closes it.
    line = nullptr;
    emit unplugged();
}

bool InProcessPort::send(const QByteArray& data)
{
    if (!line)
        return false;
    line->send(data);
    return true;
}
