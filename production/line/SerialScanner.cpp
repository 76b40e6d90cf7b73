#include "production/line/SerialScanner.h"

#include <algorithm>

namespace {

// Scanners that talk serial mostly come set to 9600 8N1; a USB one ignores it.
constexpr qint32 ScannerBaud = 9600;
// A line longer than any label's code is noise, not a scan.
constexpr int LongestScan = 4096;

} // namespace

SerialScanner::SerialScanner(QObject* parent) : QObject(parent)
{
    connect(&port, &QSerialPort::readyRead, this, &SerialScanner::readAvailable);
}

bool SerialScanner::open(const QString& portName, QString* error)
{
    close();
    port.setPortName(portName);
    port.setBaudRate(ScannerBaud);
    if (!port.open(QIODevice::ReadOnly)) {
        *error = port.errorString();
        return false;
    }
    // What it sent before is no scan of this station's labels.
    port.clear();
    partial.clear();
    return true;
}

void SerialScanner::close()
{
    if (port.isOpen())
        port.close();
}

void SerialScanner::readAvailable()
{
    partial += port.readAll();
    for (;;) {
        const auto end = std::find_if(partial.cbegin(), partial.cend(),
                                      [](char c) { return c == '\r' || c == '\n'; });
        if (end == partial.cend())
            break;
        const int length = int(end - partial.cbegin());
        const QByteArray line = partial.left(length).trimmed();
        partial.remove(0, length + 1);
        if (!line.isEmpty())
            emit scanned(QString::fromUtf8(line));
    }
    if (partial.size() > LongestScan)
        partial.clear();
}
