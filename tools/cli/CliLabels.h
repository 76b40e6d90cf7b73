#pragma once

#include "LabelRequest.h"

#include <QString>
#include <memory>

// The label orders of a production run from quelt-cli: sent to a printer or
// saved as PNG files in a folder, counted, with the reason of a failure kept.
class CliLabelSink : public LabelRequestSink
{
public:
    bool ready() const override { return true; }
    int made() const { return copiesMade; }
    QString error() const { return failure; }

protected:
    int copiesMade = 0;
    QString failure;
};

// Exactly one of printer and folder is set.
std::unique_ptr<CliLabelSink> makeCliLabelSink(const QString& printer, const QString& folder);
