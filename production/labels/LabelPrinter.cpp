#include "production/labels/LabelPrinter.h"

#include "production/labels/LabelComposer.h"
#include "production/labels/LabelOutputs.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

// The keys label's and the self test's QR texts carry the AppKey: the debug log
// shows its length only.
QString masked(const QString& text)
{
    static const QRegularExpression appKey(QStringLiteral("(AppKey[=:]\\s*)([0-9A-Fa-f]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    QRegularExpressionMatch match = appKey.match(result);
    while (match.hasMatch()) {
        const QString hidden = QStringLiteral("<%1 hex digits>").arg(match.capturedLength(2));
        result.replace(match.capturedStart(2), match.capturedLength(2), hidden);
        match = appKey.match(result, match.capturedStart(2) + hidden.size());
    }
    return result;
}

} // namespace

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
    qDebug().noquote()
        << QStringLiteral("Composing front label for DevEUI: \"%1\" ...").arg(devEui);
    const QImage label = LabelComposer::frontLabel(devEui, qrText, dpi, model);
    qDebug() << "Composing finished";
    return printImage(label);
}

bool LabelPrinter::printDevInfoLabel(const QString& qrText, int dpi, int model,
                                     const QString& caption)
{
    qDebug() << "Composing devinfo label " << masked(qrText) << " firmware " << caption;
    return printImage(LabelComposer::devInfoLabel(qrText, dpi, model, caption));
}

bool LabelPrinter::printKeysLabel(const QString& qrText, int dpi, const QString& caption)
{
    qDebug() << "Composing keys label " << masked(qrText) << " firmware " << caption;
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
    qWarning().noquote() << "Label not printed:" << message;
    emit printFailed(message);
    return false;
}
