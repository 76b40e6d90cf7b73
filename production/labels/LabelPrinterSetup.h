#pragma once

#include "production/labels/LabelPrinterSettings.h"

#include <QImage>
#include <QString>
#include <memory>

class LabelOutput;

// What the printer settings dialog does, without the dialog: it edits the front
// printer of a copy of the production settings and prints the test labels.
class LabelPrinterSetup
{
public:
    static constexpr int Dpi = 600;

    LabelPrinterSetup(const ProductionSettings& settings, int model);

    const ProductionSettings& settings() const { return productionSettings; }
    int model() const { return labelModel; }

    // The platform's print dialog chose `printerName`: the paper becomes the
    // model's and the margins zero.
    void choosePrinter(const QString& printerName);
    // The test labels' QR codes follow the station's choice.
    void setLabelQrForm(const LabelQrForm& form) { productionSettings.labelQr = form; }

    // The dummy device of the test print.
    static QString testDevEui();
    // Its key text, the device information label's QR text (it holds a key).
    static QString testKeyText();
    static QString testCaption();
    // The test device as its labels' QR codes see it.
    static LabelDevice testDevice();

    QImage testFrontLabel() const;
    QImage testInfoLabel() const;

    // Prints the front and the device information test labels through `output`
    // (null: the print queue named in the settings). On failure returns false with
    // the reason, naming the printer, in `error`; an empty printer name prints
    // nothing (debug log "Big printer settings empty").
    bool testPrint(const std::shared_ptr<LabelOutput>& output, QString* error) const;

private:
    ProductionSettings productionSettings;
    int labelModel;
};
