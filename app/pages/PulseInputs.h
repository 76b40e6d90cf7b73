#pragma once

#include "params/widgets/SettingsBindings.h"

#include <array>

struct DeviceValues;
class QComboBox;
class QLabel;

// The four inputs of a pulse counter's page: their counts in the state panel, and
// the guard trigger each input offers only while the input is in guard mode.
struct PulseInputs
{
    std::array<QLabel*, 4> counts;
    std::array<QComboBox*, 4> modes;
    std::array<QComboBox*, 4> guardTriggers;

    void showCounts(const DeviceValues& values) const;
    void clearCounts() const;
    void applyGuardRules(const DeviceValues& values) const;
    // The modes, then the guard triggers.
    PageBindings bindings() const;
};
