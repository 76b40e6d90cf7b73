#include "link/core/SettingsBackup.h"

#include "params/core/DeviceHistory.h"
#include "params/core/ModelParameters.h"

#include <QDateTime>
#include <QStringList>
#include <utility>

QString SettingsBackupResult::reason() const
{
    if (outcome != ReadIncomplete)
        return detail;
    QStringList ids;
    for (const uint16_t id : dropped)
        ids.append(QString::number(id));
    return QStringLiteral("parameter(s) %1 could not be read").arg(ids.join(QLatin1Char(' ')));
}

SettingsBackup::SettingsBackup(DeviceExchanger& exchanger, uint8_t deviceModel,
                               const DeviceHistory& deviceHistory, QString deviceEui,
                               QObject* parent)
    : QObject(parent), link(exchanger), model(deviceModel), history(deviceHistory),
      devEui(std::move(deviceEui))
{
    qRegisterMetaType<SettingsBackupResult>();
    connect(&link, &DeviceExchanger::SettingsLoaded, this, [this] {
        if (reading)
            settingsRead();
    });
    connect(&link, &DeviceExchanger::ValueDropped, this, [this](int id, int, int) {
        // A state read may share the queue; only this model's settings count.
        if (reading && ModelSettingIds(model).contains(uint16_t(id)))
            result.dropped.append(uint16_t(id));
    });
    const auto lost = [this](const QString& reason) {
        if (!reading)
            return;
        result.detail = reason;
        finish(SettingsBackupResult::LinkLost);
    };
    connect(&link, &DeviceExchanger::ExchangeError, this, lost);
    connect(&link, &DeviceExchanger::DeviceDisconnected, this,
            [lost] { lost(QStringLiteral("Connection with device is lost")); });
}

void SettingsBackup::start()
{
    if (reading)
        return;
    result = SettingsBackupResult();
    if (ModelSettingIds(model).isEmpty()) {
        finish(SettingsBackupResult::NoSettings);
        return;
    }
    reading = true;
    link.LoadSettings();
}

void SettingsBackup::settingsRead()
{
    // A value that came in broken would be filed as the device's own: nothing is kept.
    if (!result.dropped.isEmpty()) {
        finish(SettingsBackupResult::ReadIncomplete);
        return;
    }
    const std::optional<QString> entry =
        history.save(devEui, model, SettingsChanges::fromStorage(link.values(), model), {},
                     QDateTime::currentDateTimeUtc(), &result.detail);
    if (!entry) {
        finish(SettingsBackupResult::HistoryUnwritable);
        return;
    }
    result.entry = *entry;
    finish(SettingsBackupResult::Saved);
}

void SettingsBackup::finish(SettingsBackupResult::Outcome outcome)
{
    reading = false;
    result.outcome = outcome;
    emit Finished(result);
}
