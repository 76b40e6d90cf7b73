#pragma once

#include "tools/devsim/Bootloader.h"
#include "tools/devsim/LineFaults.h"
#include "tools/devsim/LinePacing.h"
#include "tools/devsim/SimulatedDevice.h"

#include <QObject>
#include <QQueue>
#include <QTimer>
#include <memory>

class SimulatorLine;
class QTextStream;

// Puts a SimulatedDevice on a line (a pseudo-terminal, or in-process): feeds it what the client
// sends at the device's baud rate, writes its echo at once and its answers through the line faults,
// and reports every packet it took on the trace stream as "rx TYPE VALUE" (and "echo N" for echoed
// bytes). Command 2 restarts it into its bootloader, which takes a firmware file and reports
// "firmware N SHA256" once the file is in; then the device runs again.
class DeviceSimulator : public QObject
{
    Q_OBJECT

public:
    DeviceSimulator(SimulatedDevice& device, SimulatorLine& port, LineFaults& faults,
                    QTextStream& trace, BootloaderOptions bootloader = {}, int baud = 0,
                    QObject* parent = nullptr);

    void setSilent(bool silent) { faults.setSilent(silent); }
    bool setValue(uint16_t id, const QByteArray& value) { return device.setValue(id, value); }
    QByteArray value(uint16_t id) const { return device.value(id); }
    void sendDebugText(const QString& text);
    // Starts as a device whose update was cut short: its bootloader waits for a file.
    void startInBootloader() { startBootloader(); }

private:
    void receive(const QByteArray& bytes);
    void restartIntoBootloader();
    void startBootloader();
    void announceBootloader();
    void feedBootloader(const QByteArray& bytes);
    void sendBootloaderOutput(const Bootloader::Output& output);
    void enqueue(const QVector<TimedChunk>& chunks);
    void writeNextChunk();

    SimulatedDevice& device;
    SimulatorLine& port;
    LineFaults& faults;
    QTextStream& trace;
    QQueue<TimedChunk> outgoing;
    QTimer chunkTimer;
    BootloaderOptions bootloaderOptions;
    LinePacing pacing;
    std::unique_ptr<Bootloader> bootloader;
    bool restarting = false;
    QTimer restartTimer;
    QTimer quietTimer;    // ends a file of unknown size
    QTimer announceTimer; // repeats the ready line until a file begins
};
