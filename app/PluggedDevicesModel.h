#pragma once

#include "link/core/LinkTimeouts.h"
#include "link/fleet/FleetDevice.h"
#include "params/core/SettingsChanges.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DeviceHistory;
class FleetRun;
class PortEnumerator;

// The device the window's own connection holds: its port (empty: none) and what
// the window has learnt of it so far.
struct MainConnection
{
    QString port;
    std::optional<uint8_t> model;
    QString devEui;
};

// The plugged devices as the devices dialog lists them, one row per port, kept
// up to date by polling the port list: a device is identified when it appears
// and its row goes when it is pulled, unless it belongs to the run (then it
// stays, marked unplugged, for its outcome). The checked devices take a profile
// through a fleet run; the main connection's port is shown busy and left alone.
class PluggedDevicesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        PortColumn,
        ModelColumn,
        DevEuiColumn,
        FirmwareColumn,
        StepColumn,
        ProgressColumn,
        OutcomeColumn,
        ColumnCount
    };
    // The progress column's percentage, -1 when there is none to show.
    static constexpr int PercentRole = Qt::UserRole + 1;

    // `mainConnection` tells the port the main connection holds, if any, and its device.
    PluggedDevicesModel(std::unique_ptr<PortEnumerator> ports,
                        std::function<MainConnection()> mainConnection, QObject* parent = nullptr);
    ~PluggedDevicesModel() override;

    // The waits of every device's link from now on (tests shorten them).
    void setLinkTimeouts(const LinkTimeouts& timeouts) { linkTimeouts = timeouts; }

    // Lists the ports now and then every `intervalMs`.
    void watch(int intervalMs);
    void refresh();

    // Starts the profile on every checked device; false when none is checked
    // or a run is still going.
    bool apply(uint8_t model, const SettingsValues& wanted);
    bool running() const;
    int checkedCount() const;
    // The report of the last run (JSON or CSV by the name's extension).
    bool saveReport(const QString& path, const QVector<uint16_t>& ignored, QString* error) const;
    bool hasReport() const { return lastRun != nullptr && !running(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void runFinished();
    void checkedChanged();

private:
    struct Row
    {
        QString port;
        bool busy = false;
        bool plugged = true;
        bool checked = false;
        QPointer<FleetDevice> identity; // learnt when it was plugged
        QPointer<FleetDevice> run;      // the last run's device on this port, if any
    };

    void plug(const QString& port, bool busy);
    void unplug(int row);
    void identify(Row& row);
    void follow(FleetDevice* device);
    void rowChanged(const FleetDevice* device);
    bool checkable(const Row& row) const;
    // What the row shows of the device: the run's once it knows the device.
    static const FleetDevice* shown(const Row& row);
    QString text(const Row& row, int column) const;
    QString outcomeText(const Row& row) const;
    int percent(const Row& row) const;

    std::unique_ptr<PortEnumerator> enumerator;
    std::function<MainConnection()> mainConnection;
    MainConnection held; // as the last refresh found it
    QList<Row> rows;
    QTimer poll;
    std::unique_ptr<DeviceHistory> history;
    FleetRun* lastRun = nullptr;
    uint8_t runModel = 0;
    LinkTimeouts linkTimeouts;
};
