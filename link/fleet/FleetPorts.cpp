#include "link/fleet/FleetPorts.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace FleetPorts {

bool isPlugged(const SerialPortDescription& port)
{
    return !QDir::isAbsolutePath(port.name) || QFileInfo::exists(port.name);
}

QList<FleetTarget> discover(const PortEnumerator& enumerator, const QStringList& named,
                            std::optional<uint8_t> model)
{
    QList<FleetTarget> targets;
    QSet<QString> seen;
    for (const SerialPortDescription& port : enumerator.availablePorts()) {
        if (isDeviceUsbPort(port) && isPlugged(port) && !seen.contains(port.name)) {
            seen.insert(port.name);
            targets.append({port.name, std::nullopt});
        }
    }
    for (const QString& port : named) {
        if (!seen.contains(port)) {
            seen.insert(port);
            targets.append({port, model});
        }
    }
    return targets;
}

std::optional<QString> repeated(const QStringList& ports)
{
    QSet<QString> seen;
    for (const QString& port : ports) {
        if (seen.contains(port))
            return port;
        seen.insert(port);
    }
    return std::nullopt;
}

} // namespace FleetPorts
