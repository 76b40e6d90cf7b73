#pragma once

#include "params/core/SettingsChanges.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

// What each device held before each write: a folder per DevEUI under the user's
// data folder, one settings document per write with its time and the ids the
// write changed. The documents load as profiles. Keys, addresses and the
// cellular password are never written; folders and files are the owner's alone.
class DeviceHistory
{
public:
    struct Entry
    {
        QString path;
        QDateTime time; // UTC
        uint8_t model = 0;
        QVector<uint16_t> changed;
    };

    // The window's data folder; quelt-cli shares it, so both list one history.
    static QString defaultRoot();

    explicit DeviceHistory(QString root = defaultRoot());

    // Whether the text can name a device folder: 16 hexadecimal digits.
    static bool isDevEui(const QString& devEui);

    // Saves the settings the device held before a write of `changed`; the path
    // of the new document, or nothing with the reason in *error.
    std::optional<QString> save(const QString& devEui, uint8_t model, const SettingsValues& before,
                                const QVector<uint16_t>& changed, const QDateTime& time,
                                QString* error) const;

    // The device's entries, oldest first; none for an unknown device.
    QVector<Entry> entries(const QString& devEui) const;

private:
    QString deviceFolder(const QString& devEui) const;

    QString root;
};
