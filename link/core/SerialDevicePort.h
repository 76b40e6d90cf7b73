#pragma once

#include "link/core/DevicePort.h"

class QSerialPort;

// The device's USB virtual COM port. Only the name and speed are set; data
// bits, parity, stop bits and flow control stay at the serial library's
// defaults (8N1, none), which is what the devices use.
class SerialDevicePort : public DevicePort
{
    Q_OBJECT

public:
    explicit SerialDevicePort(QObject* parent = nullptr);

    bool open(const QString& name, int baudRate) override;
    bool reopen() override;
    OpenFailure openFailure() const override;
    void close() override;
    bool isOpen() const override;
    QIODevice* io() override;

private:
    QSerialPort* port;
};
