#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// After a device's labels are printed, waits for its label to be scanned back at
// the station: a scan holding the device's DevEUI matches; a scan holding another
// DevEUI is a mismatch, reported at once, and the wait goes on until a matching
// scan or the end of the time.
class LabelScanWait : public QObject
{
    Q_OBJECT

public:
    enum class Check
    {
        Matched,
        Mismatched, // the time ran out after a scan of another device's label
        NotScanned  // the time ran out without a scan of a label of this line
    };

    // "matched", "mismatched", "not scanned": the journals' words.
    static QString word(Check check);
    // The DevEUI a scanned label carries, upper case: after "DevEUI", the fourth
    // field of a LoRaWAN TR005 text, or else the first 16 hexadecimal digits in a
    // row; empty when it carries none.
    static QString devEuiOf(const QString& scanned);

    explicit LabelScanWait(QObject* parent = nullptr);

    void start(const QString& devEui, int timeoutMs);
    // After a reprint: the full time again for the new label, the mismatch kept.
    void restartTime(int timeoutMs);
    void cancel();
    bool waiting() const { return timer.isActive(); }

public slots:
    // One scan: a line from a keyboard scanner's field or from a serial scanner.
    void scanned(const QString& text);

signals:
    void mismatch(const QString& scannedDevEui, const QString& expectedDevEui);
    // A scan that holds no DevEUI at all (another code, a stray key press).
    void unknownScan(const QString& text);
    void finished(LabelScanWait::Check check);

private:
    void timedOut();

    QTimer timer;
    QString expected;
    bool mismatched = false;
};
