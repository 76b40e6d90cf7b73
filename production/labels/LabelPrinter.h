#pragma once

#include "production/labels/LabelCheck.h"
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
// Every label is read back before it is printed: a label whose codes do not give
// back exactly what it was made from is unreadable and is not printed.
//
// Every print call returns true only when the label was composed, read back and
// the print queue took the job; otherwise lastError() says why in a sentence that
// names the label or the printer, and printFailed() carries the same text. A QR
// text that cannot be encoded prints nothing (debug log "Can't encode QR code").
class LabelPrinter : public QObject
{
    Q_OBJECT

public:
    enum class Failure
    {
        None,
        Unreadable, // composed, but it does not read back as it was made
        NotPrinted  // not composed, or the output refused it
    };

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

    const LabelPrinterSettings& settings() const { return printerSettings; }
    // Why the last print call failed; empty after a success.
    QString lastError() const { return error; }
    Failure lastFailure() const { return failure; }

signals:
    void printFailed(const QString& message);

private:
    // Scaled to the page keeping its proportions, one page, once every code on it
    // reads back as `codes`; `unreadable` names the label, %1 being why it is.
    bool printImage(const QImage& image, const LabelCheck::Codes& codes, const QString& unreadable);
    bool fail(Failure kind, const QString& message);

    LabelPrinterSettings printerSettings;
    std::shared_ptr<LabelOutput> output;
    QString error;
    Failure failure = Failure::None;
};
