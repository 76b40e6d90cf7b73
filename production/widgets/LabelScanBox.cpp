#include "production/widgets/LabelScanBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

LabelScanBox::LabelScanBox(const QStringList& ports, QWidget* parent)
    : QGroupBox(tr("Label check"), parent),
      scanBack(new QCheckBox(tr("&Scan labels back: a device passes once its front label "
                                "is scanned"),
                             this)),
      scanner(new QComboBox(this))
{
    setObjectName(QStringLiteral("LabelScanGroup"));
    scanBack->setObjectName(QStringLiteral("ScanLabelsBack"));
    scanner->setObjectName(QStringLiteral("ScannerPort"));
    // A port not plugged in now can still be typed in.
    scanner->setEditable(true);
    scanner->addItem(tr("Keyboard scanner (types into the production page)"), QString());
    for (const QString& port : ports)
        scanner->addItem(port, port);

    auto* layout = new QFormLayout(this);
    layout->addRow(scanBack);
    layout->addRow(tr("S&canner:"), scanner);
    connect(scanBack, &QCheckBox::toggled, scanner, &QWidget::setEnabled);
    setChoice(LabelScanChoice());
}

void LabelScanBox::setChoice(const LabelScanChoice& choice)
{
    scanBack->setChecked(choice.scanBack);
    scanner->setEnabled(choice.scanBack);
    const int known = scanner->findData(choice.scannerPort);
    if (known >= 0)
        scanner->setCurrentIndex(known);
    else
        scanner->setEditText(choice.scannerPort);
}

LabelScanChoice LabelScanBox::choice() const
{
    const int index = scanner->currentIndex();
    const bool listed = index >= 0 && scanner->itemText(index) == scanner->currentText();
    const QString port =
        listed ? scanner->itemData(index).toString() : scanner->currentText().trimmed();
    return {scanBack->isChecked(), port};
}
