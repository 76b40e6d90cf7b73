#include "app/FieldLock.h"

#include <QEvent>
#include <QWidget>

FieldLock::FieldLock(QVector<QWidget*> lockedFields, QObject* parent)
    : QObject(parent), fields(std::move(lockedFields))
{
    for (QWidget* field : fields)
        field->installEventFilter(this);
}

// Qt keeps a field's own choice in WA_ForceDisabled and what is shown in
// WA_Disabled: the lock sets only the second, so a rule's setEnabled() while
// locked is remembered and comes into effect when the lock ends.
void FieldLock::disable(QWidget* field)
{
    const bool ownChoice = field->testAttribute(Qt::WA_ForceDisabled);
    field->setEnabled(false);
    field->setAttribute(Qt::WA_ForceDisabled, ownChoice);
}

void FieldLock::setLocked(bool lock)
{
    if (lock == isLocked)
        return;
    isLocked = lock;
    for (QWidget* field : fields) {
        if (lock)
            disable(field);
        else
            field->setEnabled(!field->testAttribute(Qt::WA_ForceDisabled));
    }
}

bool FieldLock::eventFilter(QObject* watched, QEvent* event)
{
    // A rule (or an enabled parent) that enables a locked field: it waits for the lock's end.
    if (isLocked && event->type() == QEvent::EnabledChange) {
        auto* field = static_cast<QWidget*>(watched);
        if (field->isEnabled())
            disable(field);
    }
    return QObject::eventFilter(watched, event);
}
