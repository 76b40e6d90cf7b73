#include "LabelPrinterSink.h"

#include "ProductionLog.h"

LabelPrinterSink::LabelPrinterSink(const LabelPrinterSettings& printerSettings,
                                   std::shared_ptr<LabelOutput> labelOutput)
    : settings(printerSettings), output(std::move(labelOutput))
{
}

bool LabelPrinterSink::ready() const
{
    return output != nullptr || !settings.printerName.isEmpty();
}

void LabelPrinterSink::beforeCopy(const LabelRequest&, int)
{
}

bool LabelPrinterSink::print(const LabelRequest& request)
{
    // The label composer is not part of this build yet.
    Q_UNUSED(request)
    error = QStringLiteral("labels cannot be made: this build has no label composer");
    qCWarning(lcProduction) << error;
    return false;
}
