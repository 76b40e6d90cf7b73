#pragma once

#include "production/labels/LabelPrinterSettings.h"

#include <QSizeF>
#include <QStringList>

// Which label each model gets: one table for the label sizes, the front layouts and
// their artwork, so a new model is added in one place.
namespace LabelModelTable {

enum class FrontLayout
{
    Square,  // 30 x 30 mm, most models
    Gateway, // 49 x 29 mm
    Wide,    // 42 x 14 mm
    Sensor,  // 29 x 20 mm
    Barcode  // 30 x 32 mm, Code 128 instead of a QR code
};

// The paper for the model's labels in millimetres (the printer's page size).
QSizeF labelSize(int model);
// A copy of the printer settings on the model's label paper: every print uses
// its own model's paper and leaves the operator's settings as they are.
LabelPrinterSettings onLabelPaper(LabelPrinterSettings settings, int model);
// The paper the printer settings dialog proposes for the production model.
QSizeF setupPaperSize(int model);

FrontLayout frontLayout(int model);
// The front label's canvas in millimetres.
QSizeF frontCanvas(int model);

// What the front label's code carries.
enum class FrontCode
{
    QrText,        // a QR code of the label's QR text: the DevEUI, or its TR005 text
    BarcodeDevEui, // Code 128 bars of the DevEUI
    None           // the meter boards of the wide layout carry no code on the front
};
FrontCode frontCode(int model);

// The front artwork's resource path as the translation layer sees it (the "_en"
// name, mapped to "_ru" by the Russian catalogue); empty when the model has none.
// `translated` false: the path is used as it is in every language.
struct Artwork
{
    const char* path = nullptr;
    bool translated = false;
};
Artwork frontArtwork(int model);

// Every artwork path of the table, for checks that each one exists.
QStringList allArtworkPaths();

} // namespace LabelModelTable
