#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

// Why the values whose reads the link failed were not taken, for the command
// line and the fleet's reports (the window words it on its own).
namespace UnreadValues {

QString describe(const QVector<uint16_t>& ids);

} // namespace UnreadValues
