#include "link/core/SerialDevicePort.h"

#include <QFile>
#include <QSerialPort>
#include <cerrno>
#include <unistd.h>

SerialDevicePort::SerialDevicePort(QObject* parent)
    : DevicePort(parent), port(new QSerialPort(this))
{
    // A resource error is what the platform reports when the device is pulled out.
    connect(port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::ResourceError)
            emit unplugged();
    });
}

bool SerialDevicePort::open(const QString& name, int baudRate)
{
    if (port->isOpen())
        port->close();
    port->setPortName(name);
    port->setBaudRate(baudRate);
    return port->open(QIODevice::ReadWrite);
}

bool SerialDevicePort::reopen()
{
    return port->open(QIODevice::ReadWrite);
}

void SerialDevicePort::close()
{
    port->close();
}

bool SerialDevicePort::isOpen() const
{
    return port->isOpen();
}

QIODevice* SerialDevicePort::io()
{
    return port;
}

DevicePort::OpenFailure SerialDevicePort::openFailure() const
{
    // The serial library reports a missing node and one held by another program
    // alike, and a refused lock as a permission error: ask the file system.
    const QString name = port->portName();
    const QByteArray path =
        QFile::encodeName(name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name);
    if (::access(path.constData(), F_OK) != 0)
        return OpenFailure::Missing;
    if (::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES)
        return OpenFailure::NoPermission;
    return OpenFailure::Busy;
}
