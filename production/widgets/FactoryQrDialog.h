#pragma once

#include <QDialog>

class QrCodeWidget;

// Shows the QR code of a device's data for the factory database's hand scanner.
class FactoryQrDialog : public QDialog
{
    Q_OBJECT

public:
    FactoryQrDialog(QWidget* parent, const QString& text);

    QrCodeWidget* codeWidget() const { return m_code; }

private:
    QrCodeWidget* m_code;
};
