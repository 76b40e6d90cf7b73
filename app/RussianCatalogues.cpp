#include "app/RussianCatalogues.h"

#include "app/AppLog.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

QString qtTranslationsFolder()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

} // namespace

void RussianCatalogues::load()
{
    loaded = true;
    const bool ownLoaded = own.load(QStringLiteral(":/QtLanguage_ru.qm"));
    qCDebug(appLog) << "Translation catalogue loaded:" << ownLoaded;
    const QString folder = qtTranslationsFolder();
    if (!qt.load(QStringLiteral("qtbase_ru"), folder))
        qCWarning(appLog) << "Qt's Russian catalogue not found in" << folder
                          << "- its buttons and dialogs stay in English";
}

void RussianCatalogues::install()
{
    if (!loaded)
        load();
    QCoreApplication::installTranslator(&qt);
    QCoreApplication::installTranslator(&own);
}

void RussianCatalogues::remove()
{
    QCoreApplication::removeTranslator(&own);
    QCoreApplication::removeTranslator(&qt);
}
