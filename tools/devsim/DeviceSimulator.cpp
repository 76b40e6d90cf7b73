#include "tools/devsim/DeviceSimulator.h"

#include "tools/devsim/SimulatorLine.h"

#include <QTextCodec>
#include <QTextStream>

namespace {

// How long the device takes from its restart to its bootloader's first line.
constexpr int RestartMs = 1000;
// A file of unknown size has ended when the line is quiet this long.
constexpr int EndOfFileQuietMs = 500;
// The final state follows the last progress report after the flash is checked.
constexpr int FlashCheckMs = 50;
// A waiting bootloader says again that it is ready, for a host that opens the
// port after its first line.
constexpr int AnnounceEveryMs = 1000;

} // namespace

DeviceSimulator::DeviceSimulator(SimulatedDevice& simulatedDevice, SimulatorLine& line,
                                 LineFaults& lineFaults, QTextStream& traceStream,
                                 BootloaderOptions bootloaderSettings, int baud, QObject* parent)
    : QObject(parent), device(simulatedDevice), port(line), faults(lineFaults), trace(traceStream),
      bootloaderOptions(bootloaderSettings), pacing(baud)
{
    restartTimer.setSingleShot(true);
    connect(&restartTimer, &QTimer::timeout, this, &DeviceSimulator::startBootloader);
    quietTimer.setSingleShot(true);
    connect(&quietTimer, &QTimer::timeout, this, [this] {
        if (bootloader)
            sendBootloaderOutput(bootloader->lineQuiet());
    });
    // The ready line goes again until someone with the port open has read it.
    connect(&port, &SimulatorLine::unreadOutputDropped, this, [this] {
        if (bootloader && !bootloader->started())
            announceBootloader();
    });
    connect(&announceTimer, &QTimer::timeout, this, [this] {
        if (bootloader && !bootloader->started())
            announceBootloader();
        else
            announceTimer.stop();
    });
    chunkTimer.setSingleShot(true);
    connect(&chunkTimer, &QTimer::timeout, this, &DeviceSimulator::writeNextChunk);
    connect(&port, &SimulatorLine::bytesReceived, this, &DeviceSimulator::receive);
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
    if (restarting)
        return;
    pacing.receive(int(bytes.size()));
    if (bootloader) {
        feedBootloader(bytes);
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
    if (output.restartsIntoBootloader)
        restartIntoBootloader();
}

void DeviceSimulator::restartIntoBootloader()
{
    restarting = true;
    restartTimer.start(RestartMs);
}

void DeviceSimulator::startBootloader()
{
    restarting = false;
    bootloader = std::make_unique<Bootloader>(bootloaderOptions, device.profile().echoesLine());
    trace << "bootloader" << Qt::endl;
    announceBootloader();
    announceTimer.start(AnnounceEveryMs);
}

void DeviceSimulator::announceBootloader()
{
    if (!faults.silent())
        enqueue({{0, Bootloader::readyLine()}});
}

void DeviceSimulator::feedBootloader(const QByteArray& bytes)
{
    if (bootloader->stalled())
        return;
    if (device.profile().echoesLine())
        port.write(bytes);
    // The bootloader is gone once the file is in: the new firmware runs.
    sendBootloaderOutput(bootloader->receive(bytes));
    if (bootloader && !bootloader->stalled())
        quietTimer.start(EndOfFileQuietMs);
}

void DeviceSimulator::sendBootloaderOutput(const Bootloader::Output& output)
{
    for (const QByteArray& packet : output.progress)
        enqueue({{0, packet}});
    if (!bootloader->finished())
        return;
    quietTimer.stop();
    enqueue({{FlashCheckMs, output.outcome}});
    trace << "firmware " << bootloader->received() << ' ' << bootloader->checksum() << Qt::endl;
    // The new firmware runs: the device answers requests again.
    bootloader.reset();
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
    const QByteArray bytes = outgoing.dequeue().bytes;
    pacing.send(int(bytes.size()));
    port.write(bytes);
    if (!outgoing.isEmpty())
        chunkTimer.start(outgoing.head().delayMs);
}
