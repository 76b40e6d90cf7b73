#include "app/FieldCaptions.h"

#include "params/core/ModelTable.h"
#include "params/widgets/SettingsBindings.h"

#include <QLabel>
#include <QRegularExpression>

QString fieldCaption(const QWidget* pages, uint8_t model, uint16_t id)
{
    const QVector<FieldBinding> bindings = pageBindings(SettingsPage::LoRaWAN) +
                                           pageBindings(modelRow(model).page) + pk28PageBindings() +
                                           hubPageBindings();
    const QList<QLabel*> labels = pages->findChildren<QLabel*>();
    for (const FieldBinding& binding : bindings) {
        if (binding.id != id)
            continue;
        const QWidget* field = pages->findChild<QWidget*>(binding.objectName);
        for (const QLabel* label : labels) {
            if (field && label->buddy() == field) {
                static const QRegularExpression mnemonicAndColon(QStringLiteral("&(?!&)|:\\s*$"));
                return label->text().remove(mnemonicAndColon).trimmed();
            }
        }
    }
    return {};
}
