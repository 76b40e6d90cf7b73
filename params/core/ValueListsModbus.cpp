#include "params/core/ModbusPageLists.h"
#include "params/core/ModelCodes.h"
#include "params/core/ValueLists.h"

#include <QCoreApplication>

namespace {

ValueList translated(const ModbusPageLists::List& items)
{
    ValueList values;
    for (const ModbusPageLists::Item& item : items)
        values.append({QCoreApplication::translate("ModbusPageLists", item.text), item.data});
    return values;
}

bool isPk28(uint8_t model)
{
    return model == PK28_232 || model == PK28_485;
}

bool isHub(uint8_t model)
{
    return model == HB5 || model == HB6;
}

const ModbusPageLists::List* pageList(uint16_t id, uint8_t model)
{
    using namespace ModbusPageLists;
    switch (id) {
    // The Modbus line, on the PK-28 and the hubs.
    case 92:
        return &ModbusSpeed;
    case 109:
        return &DataBits;
    case 110:
        return &StopBits;
    case 111:
        return &Parity;
    case 112:
        return &AnswerTimeout;
    default:
        break;
    }
    if (isPk28(model)) {
        switch (id) {
        case 19:
            return &MeterType;
        case 20:
            return &SerialSpeed;
        case 21:
            return &AnswerTimeout;
        case 34:
            return &DataBits;
        case 35:
            return &StopBits;
        case 37:
            return &Parity;
        default:
            return nullptr;
        }
    }
    if (isHub(model)) {
        switch (id) {
        case 64:
            return &WirelessTechnology;
        case 65:
            return &CellularNetworkMode;
        case 77:
            return &IpProtocol;
        case 90:
            return &SensorInterface;
        case 121:
            return &ConnectedSensor;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace

std::optional<BoxList> modbusPageList(uint16_t id, uint8_t model)
{
    if (const ModbusPageLists::List* items = pageList(id, model))
        return BoxList{translated(*items), true};
    return std::nullopt;
}
