#include "production/line/TestPortOpening.h"

#include "production/line/ProductionLog.h"

#include <QSerialPort>

bool openTestPort(QSerialPort& port, const QString& name)
{
    if (port.isOpen())
        port.close();
    port.setPortName(name);
    port.setBaudRate(QSerialPort::Baud115200);
    if (port.open(QIODevice::ReadWrite))
        return true;
    qCDebug(lcProduction) << "Can't open COM port:" << name;
    return false;
}
