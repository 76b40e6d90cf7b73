#include "app/pages/MeterGatewayPages.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <initializer_list>

namespace {

constexpr int AddressDigits = 10; // 4294967295, the largest 32-bit address

void acceptAddressDigitsOnly(std::initializer_list<QLineEdit*> addresses)
{
    for (QLineEdit* address : addresses) {
        address->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), address));
        address->setMaxLength(AddressDigits);
    }
}

} // namespace

MR61Page::MR61Page(QWidget* parent) : LoRaWANClassPage(parent)
{
    acceptAddressDigitsOnly({ui.MR61PluggedDeviceAddress_1, ui.MR61PluggedDeviceAddress_2,
                             ui.MR61PluggedDeviceAddress_3, ui.MR61PluggedDeviceAddress_4,
                             ui.MR61PluggedDeviceAddress_5, ui.MR61PluggedDeviceAddress_6,
                             ui.MR61PluggedDeviceAddress_7, ui.MR61PluggedDeviceAddress_8,
                             ui.MR61PluggedDeviceAddress_9, ui.MR61PluggedDeviceAddress_10});
}

MR62Page::MR62Page(QWidget* parent) : FormPage(parent)
{
    acceptAddressDigitsOnly({ui.MR62PluggedDeviceAddress_1, ui.MR62PluggedDeviceAddress_2,
                             ui.MR62PluggedDeviceAddress_3, ui.MR62PluggedDeviceAddress_4,
                             ui.MR62PluggedDeviceAddress_5, ui.MR62PluggedDeviceAddress_6,
                             ui.MR62PluggedDeviceAddress_7, ui.MR62PluggedDeviceAddress_8,
                             ui.MR62PluggedDeviceAddress_9, ui.MR62PluggedDeviceAddress_10});
}
