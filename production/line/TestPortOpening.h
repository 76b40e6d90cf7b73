#pragma once

#include <QString>

class QSerialPort;

// Opens the port of the device under test for the test firmware's dialogue:
// 115200 baud, 8 data bits, no parity, one stop bit, no flow control.
bool openTestPort(QSerialPort& port, const QString& name);
