#include "production/printing/LabelPrinterSink.h"

#include "production/labels/LabelModelTable.h"
#include "production/labels/LabelPrinter.h"

namespace {

constexpr int LabelDpi = 600;

} // namespace

LabelPrinterSink::LabelPrinterSink(const LabelPrinterSettings& printerSettings,
                                   const std::shared_ptr<LabelOutput>& labelOutput)
    : settings(printerSettings), output(labelOutput)
{
}

bool LabelPrinterSink::ready() const
{
    return output != nullptr || !settings.printerName.isEmpty();
}

bool LabelPrinterSink::print(const LabelRequest& request)
{
    LabelPrinter printer(LabelModelTable::onLabelPaper(settings, request.model), output);
    error.clear();
    labelUnreadable = false;
    for (int copy = 1; copy <= request.copies; ++copy) {
        if (beforeCopy)
            beforeCopy(request, copy);
        const bool printed =
            request.kind == LabelRequest::Front
                ? printer.printFrontLabel(request.devEui, request.qrText, LabelDpi, request.model)
                : printer.printDevInfoLabel(request.qrText, LabelDpi, request.model, QString());
        if (!printed) {
            error = printer.lastError();
            labelUnreadable = printer.lastFailure() == LabelPrinter::Failure::Unreadable;
            return false;
        }
        ++made;
    }
    return true;
}
