#include "params/core/ModbusPageLists.h"
#include "params/core/ValueLists.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

namespace {

ValueList translated(const ModbusPageLists::List& items)
{
    ValueList values;
    for (const ModbusPageLists::Item& item : items)
        values.append({QCoreApplication::translate("ModbusPageLists", item.text), item.data});
    return values;
}

const QHash<QString, const ModbusPageLists::List*>& pageLists()
{
    using namespace ModbusPageLists;
    static const QHash<QString, const List*> lists = {
        {QStringLiteral("PK28InterfaceSpeed"), &SerialSpeed},
        {QStringLiteral("PK28InterfaceDataBits"), &DataBits},
        {QStringLiteral("PK28InterfaceStopBits"), &StopBits},
        {QStringLiteral("PK28InterfaceParity"), &Parity},
        {QStringLiteral("PK28IAnswerTimeout"), &AnswerTimeout},
        {QStringLiteral("PK28InterrogatePluggedDevice"), &MeterType},
        {QStringLiteral("Pk28ModbusSpeed"), &ModbusSpeed},
        {QStringLiteral("Pk28ModbusDataBits"), &DataBits},
        {QStringLiteral("Pk28ModbusStopBits"), &StopBits},
        {QStringLiteral("Pk28ModbusParity"), &Parity},
        {QStringLiteral("Pk28ModbusAnswerTimeout"), &AnswerTimeout},
        {QStringLiteral("HB5WirelessTechnology"), &WirelessTechnology},
        {QStringLiteral("HB5CellularNetworkMode"), &CellularNetworkMode},
        {QStringLiteral("HB5IPProtocol"), &IpProtocol},
        {QStringLiteral("HB6_1Wire_Modbus_Box"), &SensorInterface},
        {QStringLiteral("HB6ModbusSpeed"), &ModbusSpeed},
        {QStringLiteral("HB6ModbusDataBits"), &DataBits},
        {QStringLiteral("HB6ModbusStopBits"), &StopBits},
        {QStringLiteral("HB6ModbusParity"), &Parity},
        {QStringLiteral("HB6ModbusAnswerTimeout"), &AnswerTimeout},
        {QStringLiteral("HB6TypeConSensor"), &ConnectedSensor},
    };
    return lists;
}

} // namespace

// The serial-interface and hub pages: their own boxes, and inputs and guard
// triggers with the lists of the pulse counters' pages.
std::optional<BoxList> modbusPageBoxList(const QString& objectName, int firmwareMajor)
{
    const auto own = pageLists().constFind(objectName);
    if (own != pageLists().constEnd())
        return BoxList{translated(**own), true};
    static const QRegularExpression inputBox(
        QStringLiteral("^(?:PK28|HB5)(INput\\d+Mode|_GuardInput\\d+Setting)$"));
    const QRegularExpressionMatch input = inputBox.match(objectName);
    if (input.hasMatch())
        return ValueLists::boxList(QStringLiteral("PK20") + input.captured(1), firmwareMajor);
    return std::nullopt;
}
