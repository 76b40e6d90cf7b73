#include "params/widgets/BindingChecks.h"

#include "params/core/DeviceParameterMap.h"
#include "params/core/ModelParameters.h"

#include <QSet>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

QString fieldName(const FieldBinding& field)
{
    return QStringLiteral("%1 (setting %2)").arg(field.widget->objectName()).arg(field.id);
}

QStringList fieldFaults(const std::array<const QWidget*, SettingsPageCount>& pages,
                        const SettingsPagesBindings& bindings)
{
    QStringList faults;
    QSet<std::pair<const QWidget*, uint16_t>> bound;
    for (int page = 0; page < SettingsPageCount; ++page) {
        for (const FieldBinding& field : bindings[size_t(page)]) {
            if (field.widget == nullptr || field.codec == nullptr) {
                faults.append(QStringLiteral("page %1: setting %2 has no field or no codec")
                                  .arg(page)
                                  .arg(field.id));
                continue;
            }
            if (!pages[size_t(page)]->isAncestorOf(field.widget))
                faults.append(QStringLiteral("page %1: %2 is not on the page")
                                  .arg(page)
                                  .arg(fieldName(field)));
            if (bound.contains({field.widget, field.id}))
                faults.append(
                    QStringLiteral("page %1: %2 is bound twice").arg(page).arg(fieldName(field)));
            bound.insert({field.widget, field.id});
        }
    }
    return faults;
}

bool binds(const PageBindings& fields, uint16_t id)
{
    return std::any_of(fields.begin(), fields.end(),
                       [id](const FieldBinding& field) { return field.id == id; });
}

QStringList coverageFaults(const SettingsPagesBindings& bindings)
{
    QStringList faults;
    QVector<uint8_t> models;
    for (const DeviceParameterMapRow& row : DeviceParameterMap) {
        if (row.deviceCode != 0 && !models.contains(row.deviceCode))
            models.append(row.deviceCode);
    }
    for (uint8_t model : models) {
        const SettingsPage page = modelRow(model).page;
        QVector<uint16_t> unbound;
        for (const UnboundSetting& setting : unboundSettings(model))
            unbound.append(setting.id);
        for (uint16_t id : ModelSettingIds(model)) {
            const bool bound = binds(bindings[size_t(SettingsPage::LoRaWAN)], id) ||
                               (page != SettingsPage::None && binds(bindings[size_t(page)], id));
            if (bound == unbound.contains(id))
                faults.append(QStringLiteral("model %1: setting %2 is %3")
                                  .arg(model)
                                  .arg(id)
                                  .arg(bound ? QStringLiteral("bound and listed as unbound")
                                             : QStringLiteral("neither bound nor listed")));
        }
    }
    return faults;
}

} // namespace

QStringList bindingFaults(const std::array<const QWidget*, SettingsPageCount>& pages,
                          const SettingsPagesBindings& bindings)
{
    return fieldFaults(pages, bindings) + coverageFaults(bindings);
}
