#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

// The lines a simulated device prints ("rx TYPE VALUE", "echo N", "bootloader",
// "firmware N SHA256", "value ID HEX"), each with the time it came.
class DevsimTrace
{
public:
    struct Trace
    {
        qint64 atMs; // since the simulator started
        QString line;
    };

    DevsimTrace() { clock.start(); }

    void add(const QString& line) { traces.append({clock.elapsed(), line}); }
    const QList<Trace>& all() const { return traces; }
    // The "rx TYPE VALUE" lines, optionally only those of one packet type.
    QList<Trace> received(int type = -1) const;
    // Every line added since the last call.
    QStringList take();

private:
    QElapsedTimer clock;
    QList<Trace> traces;
    int taken = 0;
};
