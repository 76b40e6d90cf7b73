#pragma once

#include "production/labels/LabelQrForm.h"

#include <QSizeF>
#include <QString>

// Where and on what paper the product labels are printed. Lives in memory for the
// run: after a restart the operator chooses the printer again, unless the station's
// setup was saved to a file and is loaded.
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

// Whether a device passes only once its front label is scanned back, and from
// where the scanner's lines come.
struct LabelScanChoice
{
    bool scanBack = false;
    QString scannerPort; // a serial scanner's port; empty: a scanner that types as a keyboard
};

// What the main window hands to the printer settings dialog and takes back when it
// is accepted. The dialog edits the front printer, the key source and the scan
// back, and carries the rest through.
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
    LabelScanChoice labelScan;
    QString stationName; // empty: the machine's name
};
