#include "link/core/PortEnumerator.h"

#include <QDebug>
#include <QRegularExpression>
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
    QStringList problems;
    const QString variable = qEnvironmentVariable("QUELT_SIMULATED_PORTS");
    ports.append(simulatedPorts(variable, &problems));
    // Ports are listed again every second: each value's problems are told once.
    static QString reported;
    if (variable != reported) {
        reported = variable;
        for (const QString& problem : qAsConst(problems))
            qWarning().noquote() << problem;
    }
    return ports;
}

QList<SerialPortDescription> SystemPortEnumerator::simulatedPorts(const QString& variable,
                                                                  QStringList* problems)
{
    // Entries joined by another separator read as one entry with a strange path.
    static const QRegularExpression joined(
        QStringLiteral(":[0-9A-Fa-f]{1,4}:[0-9A-Fa-f]{1,4}[,\\s]"));
    QList<SerialPortDescription> ports;
    for (const QString& entry : variable.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const auto malformed = [&](const char* expected) {
            if (problems)
                problems->append(QStringLiteral("QUELT_SIMULATED_PORTS: entry '%1' is not "
                                                "PATH:VID:PID (%2)")
                                     .arg(entry, QLatin1String(expected)));
        };
        // The path itself may hold colons, so the ids are taken from the right.
        const int pidColon = entry.lastIndexOf(QLatin1Char(':'));
        const int vidColon = pidColon > 0 ? entry.lastIndexOf(QLatin1Char(':'), pidColon - 1) : -1;
        if (vidColon <= 0) {
            malformed("a path, then the USB ids, e.g. /dev/pts/3:0483:5740");
            continue;
        }
        const auto vendorId = parseHexId(entry.mid(vidColon + 1, pidColon - vidColon - 1));
        const auto productId = parseHexId(entry.mid(pidColon + 1));
        if (!vendorId || !productId) {
            malformed("VID and PID are 1 to 4 hexadecimal digits, e.g. 0483:5740");
            continue;
        }
        const QString path = entry.left(vidColon);
        if (path.contains(joined)) {
            malformed("entries are separated by ';'");
            continue;
        }
        ports.append({path, QStringLiteral("Simulated port"), vendorId, productId});
    }
    return ports;
}
