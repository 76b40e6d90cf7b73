#include "params/widgets/SettingsBinder.h"

#include "params/core/StoredParameter.h"
#include "params/widgets/FieldCodec.h"

#include <QComboBox>

namespace {

// The widget's shown state right after a fill that could not show the stored value.
const char* const UnshownValueState = "queltUnshownValueState";

} // namespace

SettingsBinder::SettingsBinder(const SettingsPagesBindings& pageFields, DeviceValues& deviceValues)
    : values(deviceValues), pages(pageFields)
{
    // Choosing an item is a change even when it is the item the box kept.
    for (const PageBindings& page : pages) {
        for (const FieldBinding& field : page) {
            if (auto* box = qobject_cast<QComboBox*>(field.widget))
                QObject::connect(box, qOverload<int>(&QComboBox::activated), box,
                                 [box] { box->setProperty(UnshownValueState, QVariant()); });
        }
    }
}

void SettingsBinder::fillPage(SettingsPage page)
{
    for (const FieldBinding& field : fields(page))
        fill(field);
}

void SettingsBinder::storePage(SettingsPage page)
{
    for (const FieldBinding& field : fields(page))
        store(field);
}

void SettingsBinder::fillField(const QWidget* widget)
{
    for (const PageBindings& page : pages) {
        for (const FieldBinding& field : page) {
            if (field.widget == widget)
                fill(field);
        }
    }
}

void SettingsBinder::fillLists(int firmwareMajor, const BoxRefill& refill) const
{
    QVector<const QWidget*> filled;
    for (int page = 0; page < SettingsPageCount; ++page) {
        const uint8_t model = modelShownOn(SettingsPage(page));
        for (const FieldBinding& field : pages[size_t(page)]) {
            auto* box = qobject_cast<QComboBox*>(field.widget);
            if (box == nullptr || filled.contains(box))
                continue;
            filled.append(box);
            if (const std::optional<BoxList> list =
                    ValueLists::settingList(field.id, model, firmwareMajor))
                refill(box, *list);
        }
    }
}

const PageBindings& SettingsBinder::fields(SettingsPage page) const
{
    static const PageBindings none;
    const int index = int(page);
    return index >= 0 && index < SettingsPageCount ? pages[size_t(index)] : none;
}

QVector<QWidget*> SettingsBinder::widgets() const
{
    QVector<QWidget*> all;
    for (const PageBindings& page : pages) {
        for (const FieldBinding& field : page) {
            if (!all.contains(field.widget))
                all.append(field.widget);
        }
    }
    return all;
}

void SettingsBinder::fill(const FieldBinding& field) const
{
    const QByteArray stored = StoredParameter::bytes(values, field.id);
    field.codec->show(field.widget, stored, values);
    const std::optional<QByteArray> shown = field.codec->take(field.widget, stored, values);
    field.widget->setProperty(UnshownValueState, shown && *shown == stored
                                                     ? QVariant()
                                                     : field.codec->shownState(field.widget));
}

void SettingsBinder::store(const FieldBinding& field)
{
    const QVariant unshown = field.widget->property(UnshownValueState);
    if (unshown.isValid() && unshown == field.codec->shownState(field.widget))
        return;
    field.widget->setProperty(UnshownValueState, QVariant());
    const QByteArray stored = StoredParameter::bytes(values, field.id);
    if (const std::optional<QByteArray> value = field.codec->take(field.widget, stored, values))
        StoredParameter::store(values, field.id, *value);
}
