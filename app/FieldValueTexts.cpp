#include "app/FieldValueTexts.h"

#include "params/core/DeviceValues.h"
#include "params/core/ModelTable.h"
#include "params/core/SettingsChanges.h"
#include "params/widgets/FieldCodec.h"
#include "params/widgets/SettingsBinder.h"

QString fieldValueText(const SettingsBinder& binder, const DeviceValues& values, uint16_t id,
                       const QByteArray& bytes)
{
    QVector<SettingsPage> pages{SettingsPage::LoRaWAN};
    const SettingsPage modelPage = modelRow(values.currentDeviceType).page;
    if (modelPage != SettingsPage::LoRaWAN)
        pages.append(modelPage);
    QVector<FieldBinding> editing;
    for (SettingsPage page : pages) {
        for (const FieldBinding& field : binder.fields(page)) {
            if (field.id == id)
                editing.append(field);
        }
    }
    if (editing.size() != 1)
        return SettingsChanges::shown(id, bytes);
    return editing.first().codec->shownText(editing.first().widget, bytes, values);
}
