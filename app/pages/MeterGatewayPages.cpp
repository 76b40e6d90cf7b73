#include "app/pages/MeterGatewayPages.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

constexpr int AddressDigits = 10; // 4294967295, the largest 32-bit address

void acceptAddressDigitsOnly(QWidget* page)
{
    static const QRegularExpression addressField(QStringLiteral("PluggedDeviceAddress_\\d+$"));
    for (QLineEdit* address : page->findChildren<QLineEdit*>(addressField)) {
        address->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), address));
        address->setMaxLength(AddressDigits);
    }
}

} // namespace

MR61Page::MR61Page(QWidget* parent) : LoRaWANClassPage(parent)
{
    acceptAddressDigitsOnly(this);
}

MR62Page::MR62Page(QWidget* parent) : FormPage(parent)
{
    acceptAddressDigitsOnly(this);
}
