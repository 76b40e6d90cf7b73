#pragma once

#include <QFrame>

class LabelScanWait;
class ProductionTestDialogue;
class QLabel;
class QLineEdit;
class QPushButton;

// The production page's scan back: while a device's label is awaited it asks for
// the scan and holds the field a keyboard scanner types into; a label of another
// device shows red with both DevEUIs and offers a reprint; the outcome stays
// shown until the next run.
class LabelScanPanel : public QFrame
{
    Q_OBJECT

public:
    // Placed right above `pane`, in the layout that holds it.
    LabelScanPanel(ProductionTestDialogue& dialogue, LabelScanWait& wait, QWidget* pane);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void awaitScan(const QString& devEui);
    void showMismatch(const QString& scannedDevEui, const QString& devEui);
    void showOutcome(bool matched);
    void submit();

    LabelScanWait& scanWait;
    QLabel* prompt;
    QLineEdit* field;
    QLabel* mismatch;
    QPushButton* reprint;
    QString awaited;
};
