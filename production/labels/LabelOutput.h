#pragma once

#include "production/labels/LabelPrinterSettings.h"

#include <QString>

class QImage;

// Where a composed label goes: a print queue, a file, or a recorder in tests.
class LabelOutput
{
public:
    virtual ~LabelOutput() = default;

    // Puts `label` on one page of the settings' paper. On failure returns false and
    // sets `error` to a sentence naming the printer or the file.
    virtual bool print(const QImage& label, const LabelPrinterSettings& settings,
                       QString* error) = 0;
};
