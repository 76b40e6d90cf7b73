#include "params/widgets/SettingsBinder.h"

#include "params/core/StoredParameter.h"
#include "params/core/ValueLists.h"
#include "params/widgets/SettingsBindings.h"

#include <QComboBox>
#include <QTabWidget>
#include <QtDebug>

namespace {

// The widget's shown state right after a fill that could not show the stored value.
const char* const UnshownValueState = "queltUnshownValueState";

} // namespace

SettingsBinder::SettingsBinder(QTabWidget* pageArea, DeviceValues& deviceValues)
    : values(deviceValues)
{
    for (int index = 0; index < SettingsPageCount && index < pageArea->count(); ++index) {
        QWidget* page = pageArea->widget(index);
        QVector<Field>& bound = pages[size_t(index)];
        const QVector<FieldBinding> rows = pageBindings(SettingsPage(index));
        QStringList named;
        for (const FieldBinding& row : rows)
            named.append(row.objectName);

        for (QComboBox* box : page->findChildren<QComboBox*>()) {
            const QVector<uint16_t> ids = ValueLists::nameRuleIds(box->objectName());
            if (!ids.isEmpty() && !named.contains(box->objectName()))
                bound.append({box, ids.last(), &nameRuleCodec(ids.last())});
        }
        for (const FieldBinding& row : rows) {
            QWidget* widget = page->findChild<QWidget*>(row.objectName);
            if (widget == nullptr) {
                qWarning() << "No settings field" << row.objectName;
                continue;
            }
            bound.append({widget, row.id, row.codec});
        }
        // Choosing an item is a change even when it is the item the box kept.
        for (const Field& field : qAsConst(bound)) {
            if (auto* box = qobject_cast<QComboBox*>(field.widget))
                QObject::connect(box, qOverload<int>(&QComboBox::activated), box,
                                 [box] { box->setProperty(UnshownValueState, QVariant()); });
        }
    }
}

void SettingsBinder::fillPage(SettingsPage page)
{
    for (const Field& field : fields(page))
        fill(field);
}

void SettingsBinder::storePage(SettingsPage page)
{
    for (const Field& field : fields(page))
        store(field);
}

void SettingsBinder::fillField(const QString& objectName)
{
    for (const QVector<Field>& page : pages) {
        for (const Field& field : page) {
            if (field.widget->objectName() == objectName)
                fill(field);
        }
    }
}

const QVector<SettingsBinder::Field>& SettingsBinder::fields(SettingsPage page) const
{
    static const QVector<Field> none;
    const int index = int(page);
    return index >= 0 && index < SettingsPageCount ? pages[size_t(index)] : none;
}

void SettingsBinder::fill(const Field& field) const
{
    const QByteArray stored = StoredParameter::bytes(values, field.id);
    field.codec->show(field.widget, stored, values);
    const std::optional<QByteArray> shown = field.codec->take(field.widget, stored, values);
    field.widget->setProperty(UnshownValueState, shown && *shown == stored
                                                     ? QVariant()
                                                     : field.codec->shownState(field.widget));
}

void SettingsBinder::store(const Field& field)
{
    const QVariant unshown = field.widget->property(UnshownValueState);
    if (unshown.isValid() && unshown == field.codec->shownState(field.widget))
        return;
    field.widget->setProperty(UnshownValueState, QVariant());
    const QByteArray stored = StoredParameter::bytes(values, field.id);
    if (const std::optional<QByteArray> value = field.codec->take(field.widget, stored, values))
        StoredParameter::store(values, field.id, *value);
}
