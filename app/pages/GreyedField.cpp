#include "app/pages/GreyedField.h"

#include <QVariant>
#include <QWidget>

namespace {

// Where a field keeps the tooltip its form gave it while a rule shows another.
const char* const OwnToolTip = "quelt_ownToolTip";

} // namespace

void GreyedField::enable(QWidget* field, bool enabled, const QString& whyOff)
{
    const QVariant own = field->property(OwnToolTip);
    if (!own.isValid())
        field->setProperty(OwnToolTip, field->toolTip());
    field->setEnabled(enabled);
    field->setToolTip(enabled ? field->property(OwnToolTip).toString() : whyOff);
}
