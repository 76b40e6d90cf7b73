#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <cstdint>

class FleetDevice;

// The report of a fleet apply: per device its port, model, DevEUI, outcome, the
// time taken, the settings changed, those read back as written and those read
// back otherwise, and the failure or the reason it was skipped. Secret values
// (keys, addresses, the cellular password) are never written in clear.
namespace FleetReport {

enum class Format
{
    Json,
    Csv
};

// The format a file name asks for by its extension (.json or .csv), if any.
bool formatOf(const QString& path, Format* format);

QByteArray json(const QList<FleetDevice*>& devices, uint8_t model,
                const QVector<uint16_t>& ignored);
QByteArray csv(const QList<FleetDevice*>& devices);

// Writes the report in the format its name asks for; false with the reason.
bool save(const QString& path, const QList<FleetDevice*>& devices, uint8_t model,
          const QVector<uint16_t>& ignored, QString* error);

} // namespace FleetReport
