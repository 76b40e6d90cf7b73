#include "link/core/PortEnumerator.h"

#include <QSerialPortInfo>
#include <QStringList>
#include <QtGlobal>

namespace {

// The virtual COM port of the devices' microcontroller.
constexpr quint16 DeviceUsbVendorId = 0x0483;
constexpr quint16 DeviceUsbProductId = 0x5740;

std::optional<quint16> parseHexId(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || value > 0xFFFF)
        return std::nullopt;
    return static_cast<quint16>(value);
}

} // namespace

bool isDeviceUsbPort(const SerialPortDescription& port)
{
    return port.vendorId == DeviceUsbVendorId && port.productId == DeviceUsbProductId;
}

QList<SerialPortDescription> SystemPortEnumerator::availablePorts() const
{
    QList<SerialPortDescription> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortDescription port{info.portName(), info.description(), std::nullopt, std::nullopt};
        if (info.hasVendorIdentifier())
            port.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            port.productId = info.productIdentifier();
        ports.append(port);
    }
    ports.append(simulatedPorts(qEnvironmentVariable("QUELT_SIMULATED_PORTS")));
    return ports;
}

QList<SerialPortDescription> SystemPortEnumerator::simulatedPorts(const QString& variable)
{
    QList<SerialPortDescription> ports;
    for (const QString& entry : variable.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The path itself may hold colons, so the ids are taken from the right.
        const int pidColon = entry.lastIndexOf(QLatin1Char(':'));
        const int vidColon = pidColon > 0 ? entry.lastIndexOf(QLatin1Char(':'), pidColon - 1) : -1;
        if (vidColon <= 0)
            continue;
        const auto vendorId = parseHexId(entry.mid(vidColon + 1, pidColon - vidColon - 1));
        const auto productId = parseHexId(entry.mid(pidColon + 1));
        if (!vendorId || !productId)
            continue;
        ports.append({entry.left(vidColon), QStringLiteral("Simulated port"), vendorId, productId});
    }
    return ports;
}
