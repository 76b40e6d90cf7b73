#include "params/core/SettingsRules.h"

#include "params/core/ModelTable.h"
#include "params/core/StoredParameter.h"

#include <QStringList>

namespace SettingsRules {

QVector<Broken> broken(uint8_t model, const SettingsValues& values, const SettingsValues& touched,
                       int firmwareMajor)
{
    QVector<Broken> rules;
    for (const OrderedLimits& limits : orderedLimits(model)) {
        if (limits.versionedFirmwareOnly && firmwareMajor <= 0)
            continue;
        if (!touched.contains(limits.low) && !touched.contains(limits.high))
            continue;
        if (!values.contains(limits.low) || !values.contains(limits.high))
            continue;
        const int64_t low = StoredParameter::decode(values.value(limits.low), limits.isSigned);
        const int64_t high = StoredParameter::decode(values.value(limits.high), limits.isSigned);
        if (low < high)
            continue;
        rules.append({{limits.low, limits.high},
                      QStringLiteral("the low limit must be below the high limit (low %1, high %2)")
                          .arg(low)
                          .arg(high)});
    }
    return rules;
}

QString describe(const QVector<Broken>& rules)
{
    QStringList parts;
    for (const Broken& rule : rules) {
        QStringList ids;
        for (uint16_t id : rule.ids)
            ids.append(QString::number(id));
        parts.append(QStringLiteral("%1: %2").arg(ids.join(QLatin1String(", ")), rule.rule));
    }
    return parts.join(QLatin1String("; "));
}

} // namespace SettingsRules
