#include "production/labels/LabelPrinter.h"

#include "production/labels/LabelComposition.h"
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
    const QImage label = LabelComposition::current()->front(devEui, qrText, dpi, model);
    qCDebug(labelsLog) << "Composing finished";
    return printImage(label, LabelCheck::frontCodes(devEui, qrText, model),
                      tr("Label unreadable: the front label of DevEUI %1 was not printed, as %2.")
                          .arg(devEui, QStringLiteral("%1")));
}

bool LabelPrinter::printDevInfoLabel(const QString& qrText, int dpi, int model,
                                     const QString& caption)
{
    qCDebug(labelsLog) << "Composing devinfo label " << LabelsLog::maskKeys(qrText) << " firmware "
                       << caption;
    return printImage(LabelComposition::current()->devInfo(qrText, dpi, model, caption),
                      LabelCheck::qrCodes(qrText),
                      tr("Label unreadable: the device information label was not printed, as %1."));
}

bool LabelPrinter::printKeysLabel(const QString& qrText, int dpi, const QString& caption)
{
    qCDebug(labelsLog) << "Composing keys label " << LabelsLog::maskKeys(qrText) << " firmware "
                       << caption;
    return printImage(LabelComposition::current()->keys(qrText, dpi, caption),
                      LabelCheck::qrCodes(qrText),
                      tr("Label unreadable: the keys label was not printed, as %1."));
}

bool LabelPrinter::printImage(const QImage& image, const LabelCheck::Codes& codes,
                              const QString& unreadable)
{
    if (image.isNull())
        return fail(Failure::NotPrinted,
                    tr("The label's QR code could not be encoded; nothing was printed."));
    const QString problem = LabelCheck::problem(image, codes);
    if (!problem.isEmpty())
        return fail(Failure::Unreadable, unreadable.arg(problem));
    QString message;
    if (!output->print(image, printerSettings, &message))
        return fail(Failure::NotPrinted, message);
    error.clear();
    failure = Failure::None;
    return true;
}

bool LabelPrinter::fail(Failure kind, const QString& message)
{
    error = message;
    failure = kind;
    qCWarning(labelsLog).noquote() << "Label not printed:" << message;
    emit printFailed(message);
    return false;
}
