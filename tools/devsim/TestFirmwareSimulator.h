#pragma once

#include "tools/devsim/TestFirmwareDevice.h"

#include <QObject>
#include <QQueue>
#include <QTimer>

class SimulatorLine;
class QTextStream;

// Puts the test firmware on a line (a pseudo-terminal, or in-process). Each answer leaves in pieces
// cut in the middle of its lines, a few milliseconds apart, as a USB line delivers text; what the
// device was told goes to the record stream line by line.
class TestFirmwareSimulator : public QObject
{
    Q_OBJECT

public:
    TestFirmwareSimulator(TestFirmwareDevice& device, SimulatorLine& port, QTextStream& record,
                          int pieceGapMs, QObject* parent = nullptr);

    // The pieces of one answer: every line cut in two, so that only the last
    // piece ends with a line end.
    static QList<QByteArray> pieces(const QByteArray& answer);

private:
    struct Piece
    {
        int delayMs;
        QByteArray bytes;
    };

    void receive(const QByteArray& bytes);
    void writeNextPiece();

    TestFirmwareDevice& device;
    SimulatorLine& port;
    QTextStream& record;
    int gapMs;
    QQueue<Piece> outgoing;
    QTimer pieceTimer;
};
