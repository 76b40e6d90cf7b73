// The production report of the station's key ledger, on the production face.
#include "app/MainWindow.h"
#include "app/ProductionReportDialog.h"
#include "app/pages/ProductionTestsPage.h"
#include "app/pages/WindowPages.h"
#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerUrl.h"
#include "production/report/LedgerFigures.h"

#include <QFileDialog>

void MainWindow::SetReportFileChooser(std::function<QString()> chooser)
{
    chooseReportFile = std::move(chooser);
}

void MainWindow::ShowProductionReport()
{
    const KeySourceChoice& keys = productionSettings.keySource;
    if (!keys.ledger) {
        ErrorMessage(tr("The production report is made from a key ledger: choose the station's "
                        "ledger in Settings first."));
        return;
    }
    QString error;
    const std::optional<LedgerUrl> url = LedgerUrl::parse(keys.ledgerUrl, &error);
    KeyLedger ledger(QString{});
    std::optional<YieldFigures> figures;
    if (url && ledger.open(*url))
        figures = YieldReport::fromLedger(ledger, QDate(), QDate(), &error);
    else if (url)
        error = ledger.error();
    if (!figures) {
        ErrorMessage(tr("The production report could not be made: %1").arg(error));
        return;
    }
    std::function<QString()> choose = chooseReportFile;
    if (!choose)
        choose = [this] {
            return QFileDialog::getSaveFileName(
                this, tr("Save production report"), QStringLiteral("production-report.html"),
                tr("XHTML reports (*.html *.xhtml);;All files (*)"));
        };
    ProductionReportDialog dialog(*figures, choose, this);
    runDialog(dialog);
}
