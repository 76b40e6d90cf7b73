#pragma once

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
};
