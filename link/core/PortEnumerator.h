#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct SerialPortDescription
{
    QString name; // what QSerialPort::setPortName takes
    QString description;
    std::optional<quint16> vendorId, productId;
};

// True for the USB virtual COM port the devices present themselves as.
bool isDeviceUsbPort(const SerialPortDescription& port);

// Where the serial ports a device may sit on come from.
class PortEnumerator
{
public:
    virtual ~PortEnumerator() = default;
    virtual QList<SerialPortDescription> availablePorts() const = 0;
};

// The platform's serial ports, followed by the simulated ones named in the
// environment variable QUELT_SIMULATED_PORTS ("path:vid:pid;..." with vid and
// pid in hexadecimal), which the automatic search treats like USB ports.
class SystemPortEnumerator : public PortEnumerator
{
public:
    QList<SerialPortDescription> availablePorts() const override;

    // The entries of one QUELT_SIMULATED_PORTS value. A malformed entry is left
    // out and described in `problems`: which entry, and what was expected.
    static QList<SerialPortDescription> simulatedPorts(const QString& variable,
                                                       QStringList* problems = nullptr);
};
