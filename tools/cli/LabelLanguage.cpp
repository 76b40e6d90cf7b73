#include "tools/cli/LabelLanguage.h"

#include <QCoreApplication>

// Outside any namespace: Q_INIT_RESOURCE declares the registration function in the
// enclosing one.
static void registerCatalogue()
{
    Q_INIT_RESOURCE(translations);
}

LabelLanguage::LabelLanguage(bool russian)
{
    if (!russian)
        return;
    registerCatalogue();
    loaded = catalogue.load(QStringLiteral(":/QtLanguage_ru.qm"));
}

LabelLanguage::~LabelLanguage()
{
    withdraw();
}

void LabelLanguage::apply()
{
    if (loaded && !applied)
        applied = QCoreApplication::installTranslator(&catalogue);
}

void LabelLanguage::withdraw()
{
    if (applied)
        QCoreApplication::removeTranslator(&catalogue);
    applied = false;
}
