#include "production/widgets/FactoryQrDialog.h"

#include "production/widgets/QrCodeWidget.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

FactoryQrDialog::FactoryQrDialog(QWidget* parent, const QString& text)
    : QDialog(parent), m_code(new QrCodeWidget(this))
{
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(
        tr("Отсканируйте данный QR код для внесения данных устройства в базу данных:"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_code, 1, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    layout->addWidget(buttons, 2, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    m_code->setText(text);
}
