#pragma once

#include "link/core/PortEnumerator.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// One port a fleet command works on, and the model to open it as when the
// model has to be known before the device answers (16, 28 and 50 are opened by
// name at their own speed).
struct FleetTarget
{
    QString port;
    std::optional<uint8_t> model;
};

namespace FleetPorts {

// A port the platform lists is there; one given as a path (a simulated port of
// QUELT_SIMULATED_PORTS) only while the path exists.
bool isPlugged(const SerialPortDescription& port);

// Every plugged port with the devices' USB identifiers, in the enumeration's
// order, then the `named` ports not among them, opened as `model` (the models
// that are never searched for sit on ports given by name).
QList<FleetTarget> discover(const PortEnumerator& enumerator, const QStringList& named,
                            std::optional<uint8_t> model);

// The first port that `ports` names twice, if any.
std::optional<QString> repeated(const QStringList& ports);

} // namespace FleetPorts
