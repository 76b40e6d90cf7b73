#include "production/labels/LabelPrinter.h"

#include "production/labels/LabelComposer.h"
#include "production/labels/LabelOutputs.h"
#include "production/labels/LabelsLog.h"

LabelPrinter::LabelPrinter(const LabelPrinterSettings& settings, QObject* parent)
    : LabelPrinter(settings, nullptr, parent)
{
}

LabelPrinter::LabelPrinter(const LabelPrinterSettings& settings,
                           std::shared_ptr<LabelOutput> labelOutput, QObject* parent)
    : QObject(parent), printerSettings(settings),
      output(labelOutput ? std::move(labelOutput) : std::make_shared<PrintQueueOutput>())
{
}

LabelPrinter::~LabelPrinter() = default;

bool LabelPrinter::printFrontLabel(const QString& devEui, const QString& qrText, int dpi, int model)
{
    qCDebug(labelsLog).noquote()
        << QStringLiteral("Composing front label for DevEUI: \"%1\" ...").arg(devEui);
    const QImage label = LabelComposer::frontLabel(devEui, qrText, dpi, model);
    qCDebug(labelsLog) << "Composing finished";
    return printImage(label);
}

bool LabelPrinter::printDevInfoLabel(const QString& qrText, int dpi, int model,
                                     const QString& caption)
{
    qCDebug(labelsLog) << "Composing devinfo label " << LabelsLog::maskKeys(qrText) << " firmware "
                       << caption;
    return printImage(LabelComposer::devInfoLabel(qrText, dpi, model, caption));
}

bool LabelPrinter::printKeysLabel(const QString& qrText, int dpi, const QString& caption)
{
    qCDebug(labelsLog) << "Composing keys label " << LabelsLog::maskKeys(qrText) << " firmware "
                       << caption;
    return printImage(LabelComposer::keysLabel(qrText, dpi, caption));
}

bool LabelPrinter::printImage(const QImage& image)
{
    if (image.isNull())
        return fail(tr("The label's QR code could not be encoded; nothing was printed."));
    QString message;
    if (!output->print(image, printerSettings, &message))
        return fail(message);
    error.clear();
    return true;
}

bool LabelPrinter::fail(const QString& message)
{
    error = message;
    qCWarning(labelsLog).noquote() << "Label not printed:" << message;
    emit printFailed(message);
    return false;
}
