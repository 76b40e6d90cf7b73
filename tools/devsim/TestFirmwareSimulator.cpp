#include "tools/devsim/TestFirmwareSimulator.h"

#include "tools/devsim/SimulatorLine.h"

#include <QTextStream>

TestFirmwareSimulator::TestFirmwareSimulator(TestFirmwareDevice& firmware, SimulatorLine& line,
                                             QTextStream& trace, int pieceGapMs, QObject* parent)
    : QObject(parent), device(firmware), port(line), record(trace), gapMs(pieceGapMs)
{
    pieceTimer.setSingleShot(true);
    connect(&pieceTimer, &QTimer::timeout, this, &TestFirmwareSimulator::writeNextPiece);
    connect(&port, &SimulatorLine::bytesReceived, this, &TestFirmwareSimulator::receive);
}

QList<QByteArray> TestFirmwareSimulator::pieces(const QByteArray& answer)
{
    QList<QByteArray> cut;
    QByteArray carried;
    for (const QByteArray& line : answer.split('\n')) {
        if (line.isEmpty())
            continue;
        const int half = (line.size() + 1) / 2;
        cut.append(carried + line.left(half));
        carried = line.mid(half) + '\n';
    }
    if (!carried.isEmpty())
        cut.append(carried);
    return cut;
}

void TestFirmwareSimulator::receive(const QByteArray& bytes)
{
    const QVector<TestFirmwareDevice::Reply> replies = device.receive(bytes);
    for (const QString& line : device.takeRecords())
        record << line << Qt::endl;
    for (const TestFirmwareDevice::Reply& reply : replies) {
        int delay = reply.delayMs;
        for (const QByteArray& piece : pieces(reply.text)) {
            outgoing.enqueue({delay, piece});
            delay = gapMs;
        }
    }
    if (!pieceTimer.isActive() && !outgoing.isEmpty())
        pieceTimer.start(outgoing.head().delayMs);
}

void TestFirmwareSimulator::writeNextPiece()
{
    if (outgoing.isEmpty())
        return;
    port.write(outgoing.dequeue().bytes);
    if (!outgoing.isEmpty())
        pieceTimer.start(outgoing.head().delayMs);
}
