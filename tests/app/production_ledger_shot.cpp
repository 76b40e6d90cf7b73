// Saves the production page with a key ledger as PNG files in the folder given:
// the keys left, and the warning below the threshold, in English and Russian.
//   production-ledger-shot docs
#include "app/MainWindow.h"
#include "production/ledger/KekFile.h"
#include "tests/app/ShotMain.h"
#include "tests/support/LedgerSamples.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTemporaryDir>

namespace {

bool saveLedgerShots(const QDir& out)
{
    QTemporaryDir dir;
    const QString url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("ledger.db"));
    if (!fillLedger(url, 42))
        return false;
    MainWindow window;
    window.resize(1180, 720);
    window.EnterProductionFace();
    window.show();
    for (const char* language : {"en", "ru"}) {
        auto* languages = window.findChild<QComboBox*>(QStringLiteral("AppLanguage"));
        languages->setCurrentIndex(languages->findData(QLatin1String(language)));
        const QString suffix = QLatin1String(language);
        window.findChild<QAbstractButton*>(QStringLiteral("ProdTestsBtn"))->click();
        for (const int warnBelow : {10, 100}) {
            window.SetKeySource({true, url, warnBelow, sampleKek().path});
            QApplication::processEvents();
            const QString name =
                QStringLiteral("production-ledger-%1-%2.png")
                    .arg(warnBelow == 10 ? QStringLiteral("keys-left") : QStringLiteral("warning"),
                         suffix);
            if (!window.grab().save(out.filePath(name)))
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return runShots(argc, argv, saveLedgerShots);
}
