#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

// One model as the settings tests simulate it: a value for every setting it
// carries, none of them its default and each one its page can show.
struct SettingsModel
{
    const char* name;
    uint8_t code;
    QByteArray values; // "id:hex id:hex ...", the model's own settings
    // Fields that show a placeholder item instead of their value at this
    // firmware version; their value is kept.
    QVector<const char*> placeholders = {};
};

// The firmware text the simulated devices report (major version 2).
extern const char* const SettingsFirmware;

const QVector<SettingsModel>& settingsModels();

// The model's values with those every model carries (plans, radio, keys, periods).
QVector<QPair<uint16_t, QByteArray>> settingsValues(const SettingsModel& model);
