#include "app/PluggedDevicesModel.h"

#include "app/FleetDeviceTexts.h"
#include "app/ProfileTexts.h"
#include "link/core/PortEnumerator.h"
#include "link/core/SerialDevicePort.h"
#include "link/fleet/FleetPorts.h"
#include "link/fleet/FleetReport.h"
#include "link/fleet/FleetRun.h"
#include "params/core/DeviceHistory.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace {

// One spelling of a port for comparing: the serial library opens "ttyACM0" as
// "/dev/ttyACM0".
QString portLocation(const QString& name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
}

// Where each step of a profile run begins on the progress bar, in percent.
int stepStart(FleetDevice::Step step)
{
    switch (step) {
    case FleetDevice::Step::Waiting:
        return 0;
    case FleetDevice::Step::Identify:
        return 5;
    case FleetDevice::Step::Read:
        return 25;
    case FleetDevice::Step::Write:
        return 50;
    case FleetDevice::Step::Verify:
        return 70;
    case FleetDevice::Step::Firmware:
    case FleetDevice::Step::Restart:
    case FleetDevice::Step::Done:
        break;
    }
    return 100;
}

} // namespace

PluggedDevicesModel::PluggedDevicesModel(std::unique_ptr<PortEnumerator> ports,
                                         std::function<MainConnection()> connection,
                                         QObject* parent)
    : QAbstractTableModel(parent), enumerator(std::move(ports)),
      mainConnection(std::move(connection)),
      history(std::make_unique<DeviceHistory>())
{
    connect(&poll, &QTimer::timeout, this, &PluggedDevicesModel::refresh);
}

PluggedDevicesModel::~PluggedDevicesModel() = default;

void PluggedDevicesModel::watch(int intervalMs)
{
    refresh();
    poll.start(intervalMs);
}

void PluggedDevicesModel::refresh()
{
    const MainConnection now = mainConnection ? mainConnection() : MainConnection();
    const bool learnt = now.model != held.model || now.devEui != held.devEui;
    held = now;
    for (int i = 0; learnt && i < rows.size(); ++i) {
        if (rows[i].busy)
            emit dataChanged(index(i, ModelColumn), index(i, DevEuiColumn));
    }
    const QString heldLocation = held.port.isEmpty() ? QString() : portLocation(held.port);
    const QList<FleetTarget> found = FleetPorts::discover(*enumerator, {}, std::nullopt);
    QSet<QString> present;
    for (const FleetTarget& target : found)
        present.insert(target.port);
    for (int i = rows.size() - 1; i >= 0; --i) {
        if (rows[i].plugged && !present.contains(rows[i].port))
            unplug(i);
    }
    for (const FleetTarget& target : found)
        plug(target.port, portLocation(target.port) == heldLocation);
}

void PluggedDevicesModel::plug(const QString& port, bool busy)
{
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.port == port; });
    if (found == rows.end()) {
        beginInsertRows(QModelIndex(), rows.size(), rows.size());
        rows.append({port, busy, true, false, nullptr, nullptr});
        endInsertRows();
        if (!busy)
            identify(rows.last());
        return;
    }
    Row& row = *found;
    const int at = int(found - rows.begin());
    if (row.plugged && row.busy == busy)
        return;
    // Back again, or let go by the main connection: a device to learn anew.
    row.plugged = true;
    row.busy = busy;
    row.checked = false;
    if (!busy)
        identify(row);
    emit dataChanged(index(at, 0), index(at, ColumnCount - 1));
    emit checkedChanged();
}

void PluggedDevicesModel::unplug(int at)
{
    Row& row = rows[at];
    if (row.run) {
        // Its outcome belongs to the run's report: the row stays until the next run.
        row.plugged = false;
        row.checked = false;
        emit dataChanged(index(at, 0), index(at, ColumnCount - 1));
        emit checkedChanged();
        return;
    }
    beginRemoveRows(QModelIndex(), at, at);
    const Row gone = rows.takeAt(at);
    endRemoveRows();
    if (gone.identity)
        gone.identity->deleteLater();
    if (gone.checked)
        emit checkedChanged();
}

void PluggedDevicesModel::identify(Row& row)
{
    if (row.identity)
        row.identity->deleteLater();
    row.run = nullptr;
    row.identity =
        new FleetDevice({row.port, std::nullopt}, std::make_unique<SerialDevicePort>(), this);
    follow(row.identity);
    row.identity->identify();
}

void PluggedDevicesModel::follow(FleetDevice* device)
{
    device->link().setTimeouts(linkTimeouts);
    connect(device, &FleetDevice::changed, this, [this, device] { rowChanged(device); });
    // A device is checkable once its link has let the port go.
    connect(&device->link(), &DeviceExchanger::DeviceDisconnected, this,
            [this, device] { rowChanged(device); });
}

void PluggedDevicesModel::rowChanged(const FleetDevice* device)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].identity == device || rows[i].run == device)
            emit dataChanged(index(i, 0), index(i, ColumnCount - 1));
    }
    emit checkedChanged();
}

bool PluggedDevicesModel::apply(uint8_t model, const SettingsValues& wanted)
{
    if (running() || checkedCount() == 0)
        return false;
    // Rows kept for the last run's outcome go with it.
    for (int i = rows.size() - 1; i >= 0; --i) {
        if (!rows[i].plugged) {
            beginRemoveRows(QModelIndex(), i, i);
            const Row gone = rows.takeAt(i);
            endRemoveRows();
            if (gone.identity)
                gone.identity->deleteLater();
        }
    }
    QList<FleetTarget> targets;
    for (const Row& row : rows) {
        if (row.checked)
            targets.append({row.port, std::nullopt});
    }
    // The last run's devices go with it.
    FleetRun* previous = std::exchange(lastRun, new FleetRun(targets, this));
    if (previous)
        previous->deleteLater();
    runModel = model;
    connect(lastRun, &FleetRun::finished, this, &PluggedDevicesModel::runFinished);
    int member = 0;
    for (Row& row : rows) {
        row.run = row.checked ? lastRun->devices().at(member++) : nullptr;
        if (row.run)
            follow(row.run);
    }
    emit dataChanged(index(0, 0), index(rows.size() - 1, ColumnCount - 1));
    lastRun->start([&](FleetDevice& device) { device.apply(model, wanted, history.get()); });
    return true;
}

bool PluggedDevicesModel::running() const
{
    return lastRun && lastRun->running();
}

int PluggedDevicesModel::checkedCount() const
{
    return int(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.checked; }));
}

bool PluggedDevicesModel::saveReport(const QString& path, const QVector<uint16_t>& ignored,
                                     QString* error) const
{
    return FleetReport::save(path, lastRun->devices(), runModel, ignored, error);
}

int PluggedDevicesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int PluggedDevicesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

bool PluggedDevicesModel::checkable(const Row& row) const
{
    // A device being identified or written holds its port until its link lets it go.
    const auto released = [](FleetDevice* device) {
        return !device || (device->outcome() != FleetDevice::Outcome::Pending &&
                           device->link().openPortName().isEmpty());
    };
    return row.plugged && !row.busy && !running() && row.identity && released(row.identity) &&
           released(row.run);
}

QVariant PluggedDevicesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size())
        return {};
    const Row& row = rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(row, index.column());
    case Qt::CheckStateRole:
        if (index.column() == PortColumn)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ToolTipRole:
        if (index.column() == OutcomeColumn)
            return text(row, OutcomeColumn);
        return {};
    case PercentRole:
        return index.column() == ProgressColumn ? percent(row) : -1;
    default:
        return {};
    }
}

const FleetDevice* PluggedDevicesModel::shown(const Row& row)
{
    // The run's device knows the device once it is past its identification.
    const bool identified = row.run && row.run->model() &&
                            row.run->step() != FleetDevice::Step::Waiting &&
                            row.run->step() != FleetDevice::Step::Identify;
    return identified ? row.run.data() : row.identity.data();
}

QString PluggedDevicesModel::text(const Row& row, int column) const
{
    const FleetDevice* device = shown(row);
    // The main connection's device is not asked again: the window knows it.
    if (row.busy && column == ModelColumn)
        return held.model ? ProfileTexts::modelName(*held.model) : QString();
    if (row.busy && column == DevEuiColumn)
        return held.devEui;
    switch (column) {
    case PortColumn:
        return row.port;
    case ModelColumn:
        return device && device->model() ? ProfileTexts::modelName(*device->model()) : QString();
    case DevEuiColumn:
        return device ? device->devEui() : QString();
    case FirmwareColumn:
        return device ? device->firmware() : QString();
    case StepColumn:
        return row.run ? FleetDeviceTexts::step(row.run->step()) : QString();
    case ProgressColumn: {
        const int shownPercent = percent(row);
        return shownPercent < 0 ? QString() : QStringLiteral("%1 %").arg(shownPercent);
    }
    case OutcomeColumn:
        return outcomeText(row);
    default:
        return {};
    }
}

QString PluggedDevicesModel::outcomeText(const Row& row) const
{
    if (row.busy)
        return tr("Busy: main connection");
    const FleetDevice* device = row.run ? row.run.data() : row.identity.data();
    const QString outcome = device ? FleetDeviceTexts::outcome(*device, runModel) : QString();
    if (!row.plugged)
        return outcome.isEmpty() ? tr("Unplugged") : tr("Unplugged; %1").arg(outcome);
    return outcome;
}

int PluggedDevicesModel::percent(const Row& row) const
{
    if (!row.run)
        return -1;
    const FleetDevice::Step step = row.run->step();
    if (step == FleetDevice::Step::Done)
        return row.run->finishedWell() ? 100 : -1;
    const int start = stepStart(step);
    const int next =
        step == FleetDevice::Step::Verify ? 100 : stepStart(FleetDevice::Step(int(step) + 1));
    return start + (next - start) * row.run->progress() / 100;
}

bool PluggedDevicesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != PortColumn ||
        !checkable(rows.at(index.row())))
        return false;
    rows[index.row()].checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkedChanged();
    return true;
}

Qt::ItemFlags PluggedDevicesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags itemFlags = Qt::ItemIsSelectable;
    const Row& row = rows.at(index.row());
    if (row.plugged && !row.busy)
        itemFlags |= Qt::ItemIsEnabled;
    if (index.column() == PortColumn && checkable(row))
        itemFlags |= Qt::ItemIsUserCheckable;
    return itemFlags;
}

QVariant PluggedDevicesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case PortColumn:
        return tr("Port");
    case ModelColumn:
        return tr("Model");
    case DevEuiColumn:
        return tr("DevEUI");
    case FirmwareColumn:
        return tr("Firmware");
    case StepColumn:
        return tr("Step");
    case ProgressColumn:
        return tr("Progress");
    case OutcomeColumn:
        return tr("Outcome");
    default:
        return {};
    }
}
