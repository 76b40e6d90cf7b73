#pragma once

#include "params/widgets/SettingsBindings.h"

#include <QStringList>

// What is wrong with the settings pages' bindings, one line per fault: a field
// missing or outside its page (pages[i] holds the fields of bindings[i]), a field
// bound twice to one setting, a setting of a model that neither the common page
// nor the model's page binds and unboundSettings() does not list, or one it lists
// that a field binds after all. Empty when the bindings are sound.
QStringList bindingFaults(const std::array<const QWidget*, SettingsPageCount>& pages,
                          const SettingsPagesBindings& bindings);
