#pragma once

#include "production/labels/LabelPrinterSettings.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;

// The printer settings dialog's scan back: whether a device passes only once its
// front label is scanned back, and the serial port of the scanner (none: a
// scanner that types into the production page as a keyboard).
class LabelScanBox : public QGroupBox
{
    Q_OBJECT

public:
    // `ports`: the machine's serial ports, offered beside the keyboard.
    LabelScanBox(const QStringList& ports, QWidget* parent = nullptr);

    void setChoice(const LabelScanChoice& choice);
    LabelScanChoice choice() const;

private:
    QCheckBox* scanBack;
    QComboBox* scanner;
};
