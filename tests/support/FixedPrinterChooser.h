#pragma once

#include "production/widgets/PrinterChooser.h"

// Stands in for the print dialog: chooses `name`, or cancels when it is empty.
class FixedPrinterChooser : public PrinterChooser
{
public:
    explicit FixedPrinterChooser(const QString& printer) : name(printer) {}

    bool choose(QWidget*, QString* printerName) override
    {
        ++asked;
        if (name.isEmpty())
            return false;
        *printerName = name;
        return true;
    }

    QString name;
    int asked = 0;
};
