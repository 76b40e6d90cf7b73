#pragma once

#include "production/labels/LabelPrinterSettings.h"
#include "production/printing/LabelPrinterSink.h"
#include "tools/cli/LabelLanguage.h"

#include <QString>
#include <memory>

class LabelOutput;

// Where quelt-cli production puts the labels of a passed device: on the print
// queue of a printer, or as PNG files in a folder, named by DevEUI, kind and
// copy ("0080E1150000ABCD_front_1.png"), in the labels' language.
class CliLabels : public LabelRequestSink
{
public:
    // Exactly one of printer and folder is set. Each label goes on its model's paper.
    CliLabels(const QString& printer, const QString& folder, bool russian);

    bool ready() const override { return labelSink.ready(); }
    bool print(const LabelRequest& request) override;
    bool unreadable() const override { return labelSink.unreadable(); }

    int copiesMade() const { return labelSink.copiesMade(); }
    QString lastError() const { return labelSink.lastError(); }

private:
    LabelPrinterSettings settings;
    std::shared_ptr<LabelOutput> output;
    LabelPrinterSink labelSink;
    LabelLanguage language;
};
