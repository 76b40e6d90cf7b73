#pragma once

#include "production/report/YieldFigures.h"

#include <QDialog>
#include <functional>

class QLabel;
class QVBoxLayout;

// The production report of the station's ledger in the window: the charts of
// the XHTML report, and "Save…" to write that file.
class ProductionReportDialog : public QDialog
{
    Q_OBJECT

public:
    // `chooseFile` gives the path to save to; empty when the user cancels.
    ProductionReportDialog(const YieldFigures& figures, std::function<QString()> chooseFile,
                           QWidget* parent = nullptr);

private:
    void save();

    YieldFigures figures;
    std::function<QString()> chooseFile;
    QLabel* status;
};
