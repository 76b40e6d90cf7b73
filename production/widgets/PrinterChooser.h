#pragma once

#include <QString>

class QWidget;

// Lets the operator pick a printer. The platform's print dialog by default;
// tests put a fixed choice here.
class PrinterChooser
{
public:
    virtual ~PrinterChooser() = default;
    // False when the operator cancelled; otherwise `printerName` is the choice.
    virtual bool choose(QWidget* parent, QString* printerName) = 0;
};

class PrintDialogChooser : public PrinterChooser
{
public:
    bool choose(QWidget* parent, QString* printerName) override;
};
