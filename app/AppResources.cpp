#include "app/AppResources.h"

#include <QtGlobal>

// Outside any namespace: Q_INIT_RESOURCE declares the registration function in
// the enclosing one.
void initAppResources()
{
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(translations);
}
