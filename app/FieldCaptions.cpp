#include "app/FieldCaptions.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

// A caption sits next to its field: it is one of the labels beside it.
QString captionOf(const QWidget* field)
{
    const QWidget* parent = field->parentWidget();
    if (parent == nullptr)
        return {};
    for (const QObject* sibling : parent->children()) {
        const auto* label = qobject_cast<const QLabel*>(sibling);
        if (label != nullptr && label->buddy() == field) {
            static const QRegularExpression mnemonicAndColon(QStringLiteral("&(?!&)|:\\s*$"));
            return label->text().remove(mnemonicAndColon).trimmed();
        }
    }
    return {};
}

} // namespace

QString fieldCaption(const SettingsPagesBindings& pages, uint8_t model, uint16_t id)
{
    const auto pageFields = [&pages](SettingsPage page) { return pages[size_t(page)]; };
    const SettingsPage modelPage = modelRow(model).page;
    PageBindings fields = pageFields(SettingsPage::LoRaWAN);
    if (modelPage != SettingsPage::None)
        fields += pageFields(modelPage);
    fields += pageFields(SettingsPage::PK28) + pageFields(SettingsPage::Hub);
    for (const FieldBinding& field : fields) {
        if (field.id != id)
            continue;
        const QString caption = captionOf(field.widget);
        if (!caption.isEmpty())
            return caption;
    }
    return {};
}
