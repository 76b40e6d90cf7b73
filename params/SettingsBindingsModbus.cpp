#include "SettingsBindings.h"

// The PK-28 serial-interface page and the hub page bind their fields here.
QVector<FieldBinding> pk28PageBindings()
{
    return {};
}

QVector<FieldBinding> hubPageBindings()
{
    return {};
}
