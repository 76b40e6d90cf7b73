#pragma once

#include <QVector>

// The value lists of the PK-28 serial page and of the hub page: item texts
// (translated in the "ModbusPageLists" context) and the stored value of each.
namespace ModbusPageLists {

struct Item
{
    const char* text;
    int data;
};
using List = QVector<Item>;

extern const List SerialSpeed;         // 20, the meter line
extern const List ModbusSpeed;         // 92
extern const List DataBits;            // 34, 109
extern const List StopBits;            // 35, 110
extern const List Parity;              // 37, 111
extern const List AnswerTimeout;       // 21, 112 (milliseconds)
extern const List MeterType;           // 19
extern const List WirelessTechnology;  // 64
extern const List CellularNetworkMode; // 65
extern const List IpProtocol;          // 77
extern const List SensorInterface;     // 90
extern const List ConnectedSensor;     // 121

// The meter type whose addresses are texts (parameters 138..143) and whose line
// is fixed to 7 data bits, even parity and one stop bit.
constexpr int TextAddressedMeter = 2;

} // namespace ModbusPageLists
