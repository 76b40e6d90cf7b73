#include "link/core/SerialDevicePort.h"

#include <QSerialPort>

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
