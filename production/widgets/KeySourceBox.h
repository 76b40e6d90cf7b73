#pragma once

#include "production/labels/LabelPrinterSettings.h"

#include <QGroupBox>

class QLineEdit;
class QRadioButton;
class QSpinBox;

// The printer settings dialog's choice of where the station's keys come from:
// the keys file or a key ledger (its URL and the file of the key-encryption
// key that opens its keys), and below how many keys left the production page warns.
class KeySourceBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit KeySourceBox(QWidget* parent = nullptr);

    void setChoice(const KeySourceChoice& choice);
    KeySourceChoice choice() const;
    // Empty when the choice can be kept; otherwise what is wrong with it.
    QString problem() const;

private:
    QRadioButton* keysFile;
    QRadioButton* ledger;
    QLineEdit* ledgerUrl;
    QLineEdit* kekPath;
    QSpinBox* warnBelow;
};
