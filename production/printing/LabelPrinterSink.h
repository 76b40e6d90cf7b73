#pragma once

#include "production/labels/LabelPrinterSettings.h"
#include "production/line/LabelRequest.h"

#include <QString>
#include <functional>
#include <memory>

class LabelOutput;

// The dialogue's label orders made real: composed by LabelPrinter on the paper
// of the front printer's settings and sent to its print queue, or to another
// output (PNG files, a recorder).
class LabelPrinterSink : public LabelRequestSink
{
public:
    // Both are read at every order: they are the owner's live settings and
    // output (a null output is the print queue of the settings' printer).
    LabelPrinterSink(const LabelPrinterSettings& settings,
                     const std::shared_ptr<LabelOutput>& output);

    // Told before each copy is made, e.g. to name the file it goes to.
    void setBeforeCopy(std::function<void(const LabelRequest&, int copy)> hook)
    {
        beforeCopy = std::move(hook);
    }

    bool ready() const override;
    bool print(const LabelRequest& request) override;
    bool unreadable() const override { return labelUnreadable; }

    int copiesMade() const { return made; }
    // Why the last order failed; empty after a success.
    QString lastError() const { return error; }

private:
    const LabelPrinterSettings& settings;
    const std::shared_ptr<LabelOutput>& output;
    std::function<void(const LabelRequest&, int)> beforeCopy;
    int made = 0;
    QString error;
    bool labelUnreadable = false;
};
