// Saves the production report of a sample ledger into the folder given: the
// window's report in English and Russian (production-report-{en,ru}.png) and
// the XHTML file (production-report.html), which a headless browser pictures:
//   production-report-shot docs
//   chromium --headless --screenshot=docs/production-report.png
//       --window-size=900,2800 docs/production-report.html   (one command line)
#include "app/MainWindow.h"
#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerUrl.h"
#include "production/report/LedgerFigures.h"
#include "production/report/ProductionReport.h"
#include "tests/app/ShotMain.h"
#include "tests/support/LedgerSamples.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A week of two stations: most devices pass at once, some after a retest.
bool fillJournal(KeyLedger& ledger)
{
    const char* const verdicts[] = {"passed", "passed", "passed",           "test failed",
                                    "passed", "passed", "key write failed", "passed",
                                    "passed", "passed"};
    const QDateTime end = QDateTime::currentDateTimeUtc();
    int device = 0;
    for (int run = 0; run < 140; ++run) {
        LedgerRun entry;
        entry.time = end.addSecs(-qint64(140 - run) * 3600);
        entry.station = run % 3 ? QStringLiteral("line-1") : QStringLiteral("line-2");
        entry.model = run % 4 ? 1 : 5;
        const QString verdict = QString::fromLatin1(verdicts[run % 10]);
        // A failed device comes back for a retest as the next run.
        entry.mcuId = QStringLiteral("%1").arg(device, 16, 16, QLatin1Char('0'));
        if (verdict == QLatin1String("passed"))
            ++device;
        entry.verdict = verdict;
        entry.labels = 4;
        if (!ledger.recordRun(entry))
            return false;
    }
    for (int taken = 0; taken < 12; ++taken) {
        if (ledger.take(QStringLiteral("ABCD%1").arg(taken, 12, 16, QLatin1Char('0'))).status !=
            KeyTaking::Taken)
            return false;
    }
    return true;
}

bool saveReportShots(const QDir& out)
{
    QTemporaryDir dir;
    const QString url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("ledger.db"));
    QString error;
    const std::optional<LedgerUrl> parsed = LedgerUrl::parse(url, &error);
    KeyLedger ledger(QStringLiteral("line-1"));
    if (!fillLedger(url, 60) || !parsed || !ledger.open(*parsed, &sampleKek()) || !fillJournal(ledger))
        return false;
    const std::optional<YieldFigures> figures =
        YieldReport::fromLedger(ledger, QDate(), QDate(), &error);
    QFile html(out.filePath(QStringLiteral("production-report.html")));
    if (!figures || !html.open(QIODevice::WriteOnly) ||
        html.write(ProductionReport::html(*figures)) < 0)
        return false;

    MainWindow window;
    window.EnterProductionFace();
    window.SetKeySource({true, url, 10, QString()});
    bool saved = true;
    QString shot;
    window.SetDialogRunner([&](QDialog& dialog) {
        dialog.resize(780, 900);
        dialog.show();
        QApplication::processEvents();
        saved = saved && dialog.grab().save(shot);
        return int(QDialog::Rejected);
    });
    for (const char* language : {"English", "Russian"}) {
        window.findChild<QComboBox*>(QStringLiteral("AppLanguage"))
            ->setCurrentText(QLatin1String(language));
        shot = out.filePath(QStringLiteral("production-report-%1.png")
                                .arg(QLatin1String(language) == QLatin1String("English")
                                         ? QStringLiteral("en")
                                         : QStringLiteral("ru")));
        window.findChild<QAbstractButton*>(QStringLiteral("reportButton"))->click();
    }
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    return runShots(argc, argv, saveReportShots);
}
