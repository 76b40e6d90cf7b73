#pragma once

#include "LabelPrinterSettings.h"
#include "LabelRequest.h"

#include <QString>
#include <memory>

class LabelOutput;

// The dialogue's label orders made real: composed by LabelPrinter and printed on
// the front printer of the settings, or handed to another output (PNG files).
class LabelPrinterSink : public LabelRequestSink
{
public:
    // `settings` is read at every order: the window's live printer settings.
    explicit LabelPrinterSink(const LabelPrinterSettings& settings,
                              std::shared_ptr<LabelOutput> output = nullptr);

    bool ready() const override;
    bool print(const LabelRequest& request) override;

    int copiesMade() const { return made; }
    QString lastError() const { return error; }

protected:
    // Called before each copy: an output that names its files learns the copy.
    virtual void beforeCopy(const LabelRequest& request, int copy);

private:
    const LabelPrinterSettings& settings;
    std::shared_ptr<LabelOutput> output;
    int made = 0;
    QString error;
};
