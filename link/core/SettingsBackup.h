#pragma once

#include "link/core/DeviceExchanger.h"
#include "params/core/SettingsChanges.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <cstdint>

class DeviceHistory;

// How a backup of a device's settings ended.
struct SettingsBackupResult
{
    enum Outcome
    {
        Saved,             // the settings are in the history: `entry` names the document
        NoSettings,        // the model has no settings this program knows: nothing to keep
        ReadIncomplete,    // the answers for `dropped` came broken: nothing kept
        HistoryUnwritable, // the document could not be written: `detail` says why
        LinkLost           // the line failed during the read: `detail` says why
    };

    Outcome outcome = NoSettings;
    QString entry;
    QVector<uint16_t> dropped;
    QString detail;

    // Whether what the device holds is safe, so that a firmware update may go ahead.
    bool kept() const { return outcome == Saved || outcome == NoSettings; }
    // Why nothing was kept, in English: the ids that were not read, or `detail`.
    QString reason() const;
};

// The device's settings read now and filed in its history, as a settings write
// files them: a new firmware may start from its factory settings, and what the
// device held must not be lost with the old one. Only a whole read is kept.
class SettingsBackup : public QObject
{
    Q_OBJECT

public:
    // `history` files the document under `devEui`; both must outlive the backup.
    SettingsBackup(DeviceExchanger& link, uint8_t model, const DeviceHistory& history,
                   QString devEui, QObject* parent = nullptr);

    // Reads and files the settings; Finished follows (at once for a model without settings).
    void start();
    bool running() const { return reading; }

signals:
    void Finished(const SettingsBackupResult& result);

private:
    void settingsRead();
    void finish(SettingsBackupResult::Outcome outcome);

    DeviceExchanger& link;
    uint8_t model;
    const DeviceHistory& history;
    QString devEui;
    bool reading = false;
    SettingsBackupResult result;
};

Q_DECLARE_METATYPE(SettingsBackupResult)
