#include "ModbusPageLists.h"

#include <QtGlobal>

#define ITEM(text, data)                                                                           \
    Item                                                                                           \
    {                                                                                              \
        QT_TRANSLATE_NOOP("ModbusPageLists", text), data                                           \
    }

namespace ModbusPageLists {

const List SerialSpeed = {{"300", 8},   {"600", 9},   {"1200", 10}, {"2400", 11},
                          {"4800", 1},  {"9600", 2},  {"14400", 3}, {"19200", 4},
                          {"38400", 5}, {"57600", 6}, {"115200", 7}};
const List ModbusSpeed = {{"4800", 1},  {"9600", 2},  {"14400", 3}, {"19200", 4},
                          {"38400", 5}, {"57600", 6}, {"115200", 7}};
const List DataBits = {ITEM("7 bit", 1), ITEM("8 bit", 2)};
const List StopBits = {ITEM("1 stop bit", 1), ITEM("2 stop bit", 2)};
const List Parity = {ITEM("none", 1), ITEM("even", 2), ITEM("odd", 3)};
const List AnswerTimeout = {ITEM("100ms", 100),   ITEM("500ms", 500),   ITEM("1000ms", 1000),
                            ITEM("3000ms", 3000), ITEM("5000ms", 5000), ITEM("10000ms", 10000)};
const List MeterType = {
    {"---------", 0}, ITEM("Mercury 20X", 1), ITEM("Energomera СЕ102M", TextAddressedMeter)};
const List WirelessTechnology = {{"LoRaWAN", 1}, {"LTE", 2}};
const List CellularNetworkMode = {ITEM("AUTO", 0), {"GSM 2G", 1}, {"LTE CAT M1/NB1", 3}};
const List IpProtocol = {{"IPv4", 1}, {"IPv6", 2}};
const List SensorInterface = {{"1-Wire", 0}, {"ModBus", 1}};
const List ConnectedSensor = {ITEM("None", 1), ITEM("СДВ \"НПК ВИП\"", 2)};

} // namespace ModbusPageLists
