#pragma once

#include "production/labels/LabelOutput.h"

#include <QImage>
#include <QList>

// Keeps the labels instead of printing them; refuses them all, like a printer that
// is switched off, when `refuseWith` is set.
class RecordingLabelOutput : public LabelOutput
{
public:
    struct Page
    {
        QImage label;
        LabelPrinterSettings settings;
    };

    bool print(const QImage& label, const LabelPrinterSettings& settings, QString* error) override
    {
        if (!refuseWith.isEmpty()) {
            *error = refuseWith;
            return false;
        }
        pages.append({label, settings});
        return true;
    }

    QString refuseWith;
    QList<Page> pages;
};
