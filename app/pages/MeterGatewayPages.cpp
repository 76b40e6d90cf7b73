#include "app/pages/MeterGatewayPages.h"

#include "params/widgets/SettingsCodecs.h"
#include "params/widgets/SharedValidators.h"

#include <QLineEdit>
#include <array>

namespace {

constexpr int AddressDigits = 10; // 4294967295, the largest 32-bit address

using MeterAddresses = std::array<QLineEdit*, 10>;

void acceptAddressDigitsOnly(const MeterAddresses& addresses)
{
    for (QLineEdit* address : addresses) {
        address->setValidator(sharedPatternValidator(QStringLiteral("[0-9]*")));
        address->setMaxLength(AddressDigits);
    }
}

MeterAddresses meterAddresses(const Ui::MR61Page& ui)
{
    return {ui.MR61PluggedDeviceAddress_1, ui.MR61PluggedDeviceAddress_2,
            ui.MR61PluggedDeviceAddress_3, ui.MR61PluggedDeviceAddress_4,
            ui.MR61PluggedDeviceAddress_5, ui.MR61PluggedDeviceAddress_6,
            ui.MR61PluggedDeviceAddress_7, ui.MR61PluggedDeviceAddress_8,
            ui.MR61PluggedDeviceAddress_9, ui.MR61PluggedDeviceAddress_10};
}

MeterAddresses meterAddresses(const Ui::MR62Page& ui)
{
    return {ui.MR62PluggedDeviceAddress_1, ui.MR62PluggedDeviceAddress_2,
            ui.MR62PluggedDeviceAddress_3, ui.MR62PluggedDeviceAddress_4,
            ui.MR62PluggedDeviceAddress_5, ui.MR62PluggedDeviceAddress_6,
            ui.MR62PluggedDeviceAddress_7, ui.MR62PluggedDeviceAddress_8,
            ui.MR62PluggedDeviceAddress_9, ui.MR62PluggedDeviceAddress_10};
}

// The meter line, the meter type, then the addresses of the meters polled.
PageBindings meterGatewayFields(QComboBox* speed, QComboBox* answerTimeout, QComboBox* meterType,
                                const MeterAddresses& addresses)
{
    PageBindings fields = {{speed, 32, &SettingsCodecs::box},
                           {answerTimeout, 21, &SettingsCodecs::box},
                           {meterType, 33, &SettingsCodecs::box}};
    for (int address = 0; address < int(addresses.size()); ++address)
        fields.append(
            {addresses[size_t(address)], uint16_t(22 + address), &SettingsCodecs::decimalEdit});
    return fields;
}

} // namespace

MR61Page::MR61Page(QWidget* parent) : LoRaWANClassPage(parent)
{
    acceptAddressDigitsOnly(meterAddresses(ui));
}

PageBindings MR61Page::bindings() const
{
    return periodBoxes(ui.MR61_TransmissionPeriod, ui.MR61_CollectionPeriod, ui.MR61_TimeZone) +
           meterGatewayFields(ui.MR61InterfaceSpeed, ui.MR61AnswerTimeout, ui.MR61PluggedDeviceType,
                              meterAddresses(ui));
}

MR62Page::MR62Page(QWidget* parent) : FormPage(parent)
{
    acceptAddressDigitsOnly(meterAddresses(ui));
}

PageBindings MR62Page::bindings() const
{
    return periodBoxes(ui.MR62_TransmissionPeriod, ui.MR62_CollectionPeriod, ui.MR62_TimeZone) +
           meterGatewayFields(ui.MR62InterfaceSpeed, ui.MR62AnswerTimeout, ui.MR62PluggedDeviceType,
                              meterAddresses(ui));
}
