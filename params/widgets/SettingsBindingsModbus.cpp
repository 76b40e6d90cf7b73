#include "params/core/ModbusRequests.h"
#include "params/core/ParameterIds.h"
#include "params/widgets/FieldCodecs.h"
#include "params/widgets/ModbusFieldCodecs.h"
#include "params/widgets/SettingsBindings.h"

namespace {

const ComboDataCodec box(ComboDataCodec::Missing::KeepSelection);
const CheckCodec checkedWhenOne;
const CheckCodec checkedWhenSet(CheckCodec::Checked::WhenNotZero);
const DecimalEditCodec decimalEdit;
const UserDataCodec userData;
const TextCodec hubText(true);
const TextCodec addressText(false);
const MeterAddressCodec numberAddress(false, decimalEdit);
const MeterAddressCodec textAddress(true, addressText);

const RegisterRequestCodec& registerRequest(int index)
{
    static const RegisterRequestCodec codecs[] = {RegisterRequestCodec(0), RegisterRequestCodec(1),
                                                  RegisterRequestCodec(2), RegisterRequestCodec(3),
                                                  RegisterRequestCodec(4), RegisterRequestCodec(5)};
    return codecs[index];
}

const PollEntryCodec& pollEntry(int index)
{
    static const PollEntryCodec codecs[] = {PollEntryCodec(0), PollEntryCodec(1), PollEntryCodec(2),
                                            PollEntryCodec(3), PollEntryCodec(4), PollEntryCodec(5),
                                            PollEntryCodec(6), PollEntryCodec(7), PollEntryCodec(8),
                                            PollEntryCodec(9)};
    return codecs[index];
}

const BitsCodec& band(int index)
{
    static const BitsCodec codecs[] = {BitsCodec(1u << 0), BitsCodec(1u << 1), BitsCodec(1u << 2),
                                       BitsCodec(1u << 3), BitsCodec(1u << 4), BitsCodec(1u << 5)};
    return codecs[index];
}

// The line to the Modbus slaves, on either page.
QVector<FieldBinding> modbusLine(const QString& page)
{
    const auto name = [&page](const char* field) { return page + QLatin1String(field); };
    return {{name("ModbusSpeed"), 92, &box},
            {name("ModbusDataBits"), 109, &box},
            {name("ModbusStopBits"), 110, &box},
            {name("ModbusParity"), 111, &box},
            {name("ModbusAnswerTimeout"), 112, &box}};
}

QVector<FieldBinding> twoInputs(const QString& page)
{
    return {{page + QStringLiteral("INput1Mode"), 12, &box},
            {page + QStringLiteral("INput2Mode"), 13, &box},
            {page + QStringLiteral("_GuardInput1Setting"), 38, &box},
            {page + QStringLiteral("_GuardInput2Setting"), 39, &box}};
}

} // namespace

QVector<FieldBinding> pk28PageBindings()
{
    // The meter type comes before the line it fixes, so a fill shows the line
    // the device holds, and before the addresses whose set it chooses.
    QVector<FieldBinding> fields = twoInputs(QStringLiteral("PK28"));
    fields += {{"PK28InterfaceSpeed", 20, &box},           {"PK28IAnswerTimeout", 21, &box},
               {"PK28InterrogatePluggedDevice", 19, &box}, {"PK28InterfaceDataBits", 34, &box},
               {"PK28InterfaceStopBits", 35, &box},        {"PK28InterfaceParity", 37, &box}};
    for (int i = 0; i < 6; ++i) {
        const QString edit = i == 0 ? QStringLiteral("PluggedDeviceAddress")
                                    : QStringLiteral("PluggedDeviceAddress_%1").arg(i + 1);
        fields +=
            {{edit, uint16_t(22 + i), &numberAddress}, {edit, uint16_t(138 + i), &textAddress}};
    }
    fields += {{"PK28ModbusCheckBox", 108, &checkedWhenSet}, {"Pk28SlaveId", 91, &decimalEdit}};
    fields += modbusLine(QStringLiteral("Pk28"));
    for (int i = 0; i < ModbusRequests::RegisterRequestCount; ++i)
        fields.append({QStringLiteral("PK28ModbusDevice_%1").arg(i + 1),
                       ParamId::ModbusRegisterList, &registerRequest(i)});
    fields.append({"PK28_UserData", ParamId::ModbusUserData, &userData});
    return fields;
}

// One page for both hubs; the settings block of each leaves out the parameters
// of the other's fields.
QVector<FieldBinding> hubPageBindings()
{
    QVector<FieldBinding> fields = twoInputs(QStringLiteral("HB5"));
    fields += {{"HB5WirelessTechnology", 64, &box},
               {"HB5CellularNetworkMode", 65, &box},
               {"HB5UseGNSS", 73, &checkedWhenOne},
               {"HB5IPProtocol", 77, &box},
               {"HB5MQTTBrockerIp", 66, &hubText},
               {"HB5MQTTBrockerPort", 67, &hubText},
               {"HB5MQTTTopicName", 68, &hubText},
               {"HB5MQTTClientName", 69, &hubText},
               {"HB5APN", 74, &hubText},
               {"HB5Username", 75, &hubText},
               {"HB5Password", 76, &hubText},
               {"HB6_1Wire_Modbus_Box", 90, &box},
               {"HB6_SlaveId", 91, &decimalEdit}};
    fields += modbusLine(QStringLiteral("HB6"));
    fields.append({"HB6TypeConSensor", 121, &box});
    for (int i = 0; i < ModbusRequests::PollEntryCount; ++i)
        fields.append({QStringLiteral("HB6ModbusDevice_%1").arg(i + 1), ParamId::ModbusPollList,
                       &pollEntry(i)});
    for (int i = 0; i < 6; ++i)
        fields.append({QStringLiteral("HB6_Band_%1").arg(i), ParamId::LteBandMask, &band(i)});
    return fields;
}
