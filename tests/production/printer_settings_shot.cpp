// Saves the printer settings dialog with the labels' QR codes set to TR005, in
// English and Russian, as the README shows it:
//   printer-settings-shot docs
#include "production/widgets/SettingsWindow.h"
#include "tests/app/ShotMain.h"

#include <QTranslator>

// Outside any namespace: Q_INIT_RESOURCE declares the registration function in the
// enclosing one.
static void registerCatalogue()
{
    Q_INIT_RESOURCE(translations);
}

namespace {

bool saveShot(const QDir& out, const QString& language)
{
    ProductionSettings settings;
    settings.frontPrinter.printerName = QStringLiteral("Labels");
    settings.frontPrinter.paperSize = QSizeF(31, 31);
    settings.labelQr.kind = LabelQrForm::Tr005;
    settings.labelQr.profileId = QStringLiteral("0001FF00");
    SettingsWindow window(settings, 1);
    window.show();
    QApplication::processEvents();
    return window.grab().save(
        out.filePath(QStringLiteral("printer-settings-label-qr-%1.png").arg(language)));
}

bool saveShots(const QDir& out)
{
    if (!saveShot(out, QStringLiteral("en")))
        return false;
    registerCatalogue();
    QTranslator catalogue;
    return catalogue.load(QStringLiteral(":/QtLanguage_ru.qm")) &&
           QCoreApplication::installTranslator(&catalogue) && saveShot(out, QStringLiteral("ru"));
}

} // namespace

int main(int argc, char** argv)
{
    return runShots(argc, argv, saveShots);
}
