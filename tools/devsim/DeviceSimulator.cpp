#include "DeviceSimulator.h"

#include "PseudoTerminalPort.h"

#include <QTextCodec>
#include <QTextStream>

DeviceSimulator::DeviceSimulator(SimulatedDevice& simulatedDevice, PseudoTerminalPort& ptyPort,
                                 LineFaults& lineFaults, QTextStream& traceStream, QObject* parent)
    : QObject(parent), device(simulatedDevice), port(ptyPort), faults(lineFaults),
      trace(traceStream)
{
    chunkTimer.setSingleShot(true);
    connect(&chunkTimer, &QTimer::timeout, this, &DeviceSimulator::writeNextChunk);
    connect(&port, &PseudoTerminalPort::bytesReceived, this, &DeviceSimulator::receive);
}

void DeviceSimulator::sendDebugText(const QString& text)
{
    if (faults.silent())
        return;
    // The configurator reads device text in the Windows-1251 code page.
    const QTextCodec* codec = QTextCodec::codecForName("Windows-1251");
    enqueue({{0, SimulatedDevice::debugText(codec->fromUnicode(text))}});
}

void DeviceSimulator::receive(const QByteArray& bytes)
{
    // A UART at another speed sees only garbage: the device takes nothing in.
    const int baud = port.baudRate();
    if (baud != device.profile().baudRate()) {
        QTextStream(stderr) << "ignored " << bytes.size() << " bytes sent at " << baud
                            << " baud (device runs at " << device.profile().baudRate() << ")\n";
        return;
    }
    const SimulatedDevice::Output output = device.receive(bytes);
    if (!output.echo.isEmpty() && !faults.silent()) {
        port.write(output.echo);
        trace << "echo " << output.echo.size() << Qt::endl;
    }
    for (const SimulatedDevice::Received& received : output.received)
        trace << "rx " << int{received.type} << ' ' << received.value << Qt::endl;
    if (output.rejectedBytes > 0)
        QTextStream(stderr) << "dropped " << output.rejectedBytes << " bytes of broken frames\n";
    for (const QByteArray& answer : output.answers)
        enqueue(faults.shape(answer));
}

void DeviceSimulator::enqueue(const QVector<TimedChunk>& chunks)
{
    for (const TimedChunk& chunk : chunks)
        outgoing.enqueue(chunk);
    if (!chunkTimer.isActive() && !outgoing.isEmpty())
        chunkTimer.start(outgoing.head().delayMs);
}

void DeviceSimulator::writeNextChunk()
{
    port.write(outgoing.dequeue().bytes);
    if (!outgoing.isEmpty())
        chunkTimer.start(outgoing.head().delayMs);
}
