#pragma once

#include "production/labels/LabelPrinterSettings.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

class LabelOutput;

// Composes the product labels of one print run and sends each to the label
// printer chosen in the settings. Made from a copy of the settings for each run
// and discarded afterwards.
//
// Every print call returns true only when the label was composed and the print
// queue took the job; otherwise lastError() says why in a sentence that names the
// printer, and printFailed() carries the same text. A QR text that cannot be
// encoded prints nothing (debug log "Can't encode QR code").
class LabelPrinter : public QObject
{
    Q_OBJECT

public:
    // Prints through the platform's print queues.
    explicit LabelPrinter(const LabelPrinterSettings& settings, QObject* parent = nullptr);
    // Prints through `output` instead (null: the print queues): a PDF or PNG file,
    // or a recorder in tests.
    LabelPrinter(const LabelPrinterSettings& settings, std::shared_ptr<LabelOutput> output,
                 QObject* parent = nullptr);
    ~LabelPrinter() override;

    // Front label of `model` (the EMBX meter variant already put in place of 20).
    // The square and gateway layouts encode qrText, the wide and sensor layouts
    // devEui; the barcode layout (5, 46) carries devEui as Code 128 bars.
    bool printFrontLabel(const QString& devEui, const QString& qrText, int dpi, int model);
    // Device information label: qrText in the QR code, caption beside it.
    bool printDevInfoLabel(const QString& qrText, int dpi, int model, const QString& caption);
    // Keys label (29 x 20 mm for every model).
    bool printKeysLabel(const QString& qrText, int dpi, const QString& caption);
    // One composed label, scaled to the page keeping its proportions, one page.
    bool printImage(const QImage& image);

    const LabelPrinterSettings& settings() const { return printerSettings; }
    // Why the last print call failed; empty after a success.
    QString lastError() const { return error; }

signals:
    void printFailed(const QString& message);

private:
    bool fail(const QString& message);

    LabelPrinterSettings printerSettings;
    std::shared_ptr<LabelOutput> output;
    QString error;
};
