// Saves the production page with a key ledger as PNG files in the folder given:
// the keys left, and the warning below the threshold, in English and Russian.
//   production-ledger-shot docs
#include "app/MainWindow.h"
#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerImportFile.h"
#include "production/ledger/LedgerUrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStyleFactory>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (argc != 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dir;
    QByteArray text;
    for (int number = 0; number < 42; ++number)
        text += QStringLiteral("%1 | 0080E115%2 | ECECEFEBABABCCEE | "
                               "2B7E151628AED2A6ABF7158809CF4F3C\n")
                    .arg(number + 1, 8, 10, QLatin1Char('0'))
                    .arg(number, 8, 16, QLatin1Char('0'))
                    .toLatin1();
    const QString url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("ledger.db"));
    const ImportFile file = readImportFile(text);
    QString error;
    {
        KeyLedger ledger(QStringLiteral("line-1"));
        if (!ledger.open(*LedgerUrl::parse(url, &error), true) ||
            !ledger.import(file.records, QStringLiteral("keys.txt"), file.sha256).imported)
            return 1;
    }
    MainWindow window;
    window.resize(1180, 720);
    window.EnterProductionFace();
    window.show();
    for (const char* language : {"English", "Russian"}) {
        window.findChild<QComboBox*>(QStringLiteral("AppLanguage"))
            ->setCurrentText(QLatin1String(language));
        const QString suffix = QLatin1String(language) == QLatin1String("English")
                                   ? QStringLiteral("en")
                                   : QStringLiteral("ru");
        window.findChild<QAbstractButton*>(QStringLiteral("ProdTestsBtn"))->click();
        for (const int warnBelow : {10, 100}) {
            window.SetKeySource({true, url, warnBelow});
            QApplication::processEvents();
            const QString name =
                QStringLiteral("production-ledger-%1-%2.png")
                    .arg(warnBelow == 10 ? QStringLiteral("keys-left") : QStringLiteral("warning"),
                         suffix);
            if (!window.grab().save(out.filePath(name)))
                return 1;
        }
    }
    return 0;
}
