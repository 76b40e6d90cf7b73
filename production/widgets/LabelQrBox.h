#pragma once

#include "production/labels/LabelQrForm.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The printer settings dialog's choice of what the labels' QR codes carry:
// the device information (with or without its AppKey) or a LoRaWAN TR005 text
// with the line's profile id.
class LabelQrBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit LabelQrBox(QWidget* parent = nullptr);

    void setChoice(const LabelQrForm& form);
    LabelQrForm choice() const;
    // Empty when the choice can be kept; otherwise what is wrong with it.
    QString problem() const;

signals:
    void changed();

private:
    void enableFields();

    QComboBox* form;
    QLineEdit* profileId;
    QCheckBox* noKeys;
};
