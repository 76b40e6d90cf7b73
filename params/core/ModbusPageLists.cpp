#include "params/core/ModbusPageLists.h"

#include <QtGlobal>

namespace ModbusPageLists {

const List SerialSpeed = {{"300", 8},   {"600", 9},   {"1200", 10}, {"2400", 11},
                          {"4800", 1},  {"9600", 2},  {"14400", 3}, {"19200", 4},
                          {"38400", 5}, {"57600", 6}, {"115200", 7}};
const List ModbusSpeed = {{"4800", 1},  {"9600", 2},  {"14400", 3}, {"19200", 4},
                          {"38400", 5}, {"57600", 6}, {"115200", 7}};
const List DataBits = {{QT_TRANSLATE_NOOP("ModbusPageLists", "7 bit"), 1},
                       {QT_TRANSLATE_NOOP("ModbusPageLists", "8 bit"), 2}};
const List StopBits = {{QT_TRANSLATE_NOOP("ModbusPageLists", "1 stop bit"), 1},
                       {QT_TRANSLATE_NOOP("ModbusPageLists", "2 stop bit"), 2}};
const List Parity = {{QT_TRANSLATE_NOOP("ModbusPageLists", "none"), 1},
                     {QT_TRANSLATE_NOOP("ModbusPageLists", "even"), 2},
                     {QT_TRANSLATE_NOOP("ModbusPageLists", "odd"), 3}};
const List AnswerTimeout = {{QT_TRANSLATE_NOOP("ModbusPageLists", "100ms"), 100},
                            {QT_TRANSLATE_NOOP("ModbusPageLists", "500ms"), 500},
                            {QT_TRANSLATE_NOOP("ModbusPageLists", "1000ms"), 1000},
                            {QT_TRANSLATE_NOOP("ModbusPageLists", "3000ms"), 3000},
                            {QT_TRANSLATE_NOOP("ModbusPageLists", "5000ms"), 5000},
                            {QT_TRANSLATE_NOOP("ModbusPageLists", "10000ms"), 10000}};
const List MeterType = {
    {"---------", 0},
    {QT_TRANSLATE_NOOP("ModbusPageLists", "Mercury 20X"), 1},
    {QT_TRANSLATE_NOOP("ModbusPageLists", "Energomera СЕ102M"), TextAddressedMeter}};
const List WirelessTechnology = {{"LoRaWAN", 1}, {"LTE", 2}};
const List CellularNetworkMode = {
    {QT_TRANSLATE_NOOP("ModbusPageLists", "AUTO"), 0}, {"GSM 2G", 1}, {"LTE CAT M1/NB1", 3}};
const List IpProtocol = {{"IPv4", 1}, {"IPv6", 2}};
const List SensorInterface = {{"1-Wire", 0}, {"ModBus", 1}};
const List ConnectedSensor = {{QT_TRANSLATE_NOOP("ModbusPageLists", "None"), 1},
                              {QT_TRANSLATE_NOOP("ModbusPageLists", "СДВ \"НПК ВИП\""), 2}};

} // namespace ModbusPageLists
