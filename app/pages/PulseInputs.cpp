#include "app/pages/PulseInputs.h"

#include "app/StoredValue.h"
#include "app/pages/GreyedField.h"
#include "params/core/ParameterIds.h"
#include "params/widgets/SettingsCodecs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

namespace {

constexpr uint8_t GuardMode = 2;

} // namespace

void PulseInputs::showCounts(const DeviceValues& values) const
{
    for (int input = 0; input < int(counts.size()); ++input)
        counts[input]->setText(QString::number(
            StoredValue::number<uint32_t>(values, uint16_t(StateId::PulseCount1 + input))));
}

void PulseInputs::applyGuardRules(const DeviceValues& values) const
{
    for (int input = 0; input < int(guardTriggers.size()); ++input)
        GreyedField::enable(
            guardTriggers[input],
            StoredValue::number<uint8_t>(values, uint16_t(ParamId::Input1Mode + input)) ==
                GuardMode,
            QCoreApplication::translate("WindowPage",
                                        "Used only while input %1 is in guard mode.")
                .arg(input + 1));
}

void PulseInputs::clearCounts() const
{
    for (QLabel* count : counts)
        count->clear();
}

PageBindings PulseInputs::bindings() const
{
    PageBindings fields;
    for (int input = 0; input < int(modes.size()); ++input)
        fields.append({modes[input], uint16_t(ParamId::Input1Mode + input), &SettingsCodecs::box});
    for (int input = 0; input < int(guardTriggers.size()); ++input)
        fields.append({guardTriggers[input], uint16_t(38 + input), &SettingsCodecs::box});
    return fields;
}
