#pragma once

#include "production/labels/LabelQrForm.h"

#include <QSizeF>
#include <QString>

// Where and on what paper the product labels are printed. Lives in memory for the
// run: after a restart the operator chooses the printer again.
struct LabelPrinterSettings
{
    QSizeF paperSize{-1, -1}; // millimetres, width then height
    double marginTop = 0;     // millimetres
    double marginBottom = 0;
    double marginLeft = 0;
    double marginRight = 0;
    QString printerName; // empty: no printer chosen
};

// Where the station's keys come from: the keys file chosen on the production
// page (the default), or a key ledger shared by the line's stations.
struct KeySourceChoice
{
    static constexpr int DefaultWarnBelow = 100;

    bool ledger = false;
    QString ledgerUrl;                // postgresql://[user@]host[:port]/db or sqlite:PATH
    int warnBelow = DefaultWarnBelow; // the production page warns below this many keys left
    QString kekPath;                  // the file of the key-encryption key that opens its keys
};

// What the main window hands to the printer settings dialog and takes back when it
// is accepted. The dialog edits only the front printer and carries the rest through.
struct ProductionSettings
{
    QString name;
    LabelPrinterSettings frontPrinter;
    LabelPrinterSettings secondPrinter;
    QString text1;
    QString text2;
    QString text3;
    QString text4;
    KeySourceChoice keySource;
    LabelQrForm labelQr;
};
