#include "app/FieldEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

void onFieldEdited(QWidget* field, QObject* context, const std::function<void()>& edited)
{
    if (auto* box = qobject_cast<QComboBox*>(field))
        QObject::connect(box, qOverload<int>(&QComboBox::currentIndexChanged), context, edited);
    else if (auto* edit = qobject_cast<QLineEdit*>(field))
        QObject::connect(edit, &QLineEdit::textChanged, context, edited);
    else if (auto* check = qobject_cast<QCheckBox*>(field))
        QObject::connect(check, &QCheckBox::stateChanged, context, edited);
    else if (auto* spin = qobject_cast<QSpinBox*>(field))
        QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), context, edited);
}
