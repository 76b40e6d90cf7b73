#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVector>

class FleetDevice;
class FleetRun;

// What a fleet run shows while it runs: on a terminal a table with one row per
// device (port, model, DevEUI, step, progress, outcome), redrawn in place;
// otherwise one line per event (a step begun, progress by tens, an outcome).
class FleetTable : public QObject
{
    Q_OBJECT

public:
    FleetTable(const FleetRun& run, bool terminal);
    // The last state of every row; on a terminal the table as it ends.
    void close();

    // The words of a device's row: port, model, DevEUI, step, progress, outcome.
    static QStringList row(const FleetDevice& device);
    // Rows in columns: padded to a width on a terminal, else separated by tabs.
    static QString format(const QList<QStringList>& rows, bool terminal);

private:
    void deviceChanged(int index);
    void redraw();

    const FleetRun& run;
    bool terminal;
    QTimer redrawSoon;
    int drawnLines = 0;
    QVector<QStringList> lastEvent; // per device, the last line written
};
