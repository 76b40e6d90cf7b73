#pragma once

#include "LineFaults.h"
#include "SimulatedDevice.h"

#include <QObject>
#include <QQueue>
#include <QTimer>

class PseudoTerminalPort;
class QTextStream;

// Puts a SimulatedDevice on a pseudo-terminal: feeds it what the client sends
// at the device's baud rate, writes its echo at once and its answers through
// the line faults, and reports every packet it took on the trace stream as
// "rx TYPE VALUE" (and "echo N" for echoed bytes).
class DeviceSimulator : public QObject
{
    Q_OBJECT

public:
    DeviceSimulator(SimulatedDevice& device, PseudoTerminalPort& port, LineFaults& faults,
                    QTextStream& trace, QObject* parent = nullptr);

    void setSilent(bool silent) { faults.setSilent(silent); }
    bool setValue(uint16_t id, const QByteArray& value) { return device.setValue(id, value); }
    void sendDebugText(const QString& text);

private:
    void receive(const QByteArray& bytes);
    void enqueue(const QVector<TimedChunk>& chunks);
    void writeNextChunk();

    SimulatedDevice& device;
    PseudoTerminalPort& port;
    LineFaults& faults;
    QTextStream& trace;
    QQueue<TimedChunk> outgoing;
    QTimer chunkTimer;
};
