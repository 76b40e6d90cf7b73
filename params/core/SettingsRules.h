#pragma once

#include "params/core/SettingsChanges.h"

#include <QString>
#include <QVector>
#include <cstdint>

// The rules a model's settings keep before any of them goes to a device, the
// same wherever a write starts (the window, settings set and diff, a fleet, a
// profile loaded): each low limit below its high limit.
namespace SettingsRules {

struct Broken
{
    QVector<uint16_t> ids; // the settings that break the rule together
    QString rule;          // in words, for the command line and the reports
};

// The rules that `values` break among those that involve a setting of
// `touched` and whose settings `values` all hold. `firmwareMajor` 0 stands for a
// firmware without a version number, whose devices lack some of the rules.
QVector<Broken> broken(uint8_t model, const SettingsValues& values, const SettingsValues& touched,
                       int firmwareMajor);

// "80, 81: the low limit must be below the high limit (low 80, high 16); ..."
QString describe(const QVector<Broken>& rules);

} // namespace SettingsRules
