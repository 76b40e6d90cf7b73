#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class SettingsBinder;
struct DeviceValues;

// A setting's value as the field of the current model's pages that edits it
// shows it ("1 hour", "On", "12.50"); the field itself is left as it is.
// Hexadecimal for a setting no field, or more than one field, edits: no single
// field's text would stand for the whole value. Secrets are the caller's to mask.
QString fieldValueText(const SettingsBinder& binder, const DeviceValues& values, uint16_t id,
                       const QByteArray& bytes);
