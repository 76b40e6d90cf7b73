#include "production/report/YieldFigures.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>

namespace YieldReport {

namespace {

const QString Passed = QStringLiteral("passed");
const QString Released = QStringLiteral("released");

// Models in numeric order: the maps sort their keys as text.
QString modelKey(int model)
{
    return QStringLiteral("%1").arg(model, 3, 10, QLatin1Char('0'));
}

QString modelName(const QString& key)
{
    return QString::number(key.toInt());
}

struct Device
{
    int first = -1; // the journal row of its first run
    bool passedLater = false;
};

// The local day of many times: the zone's offset is looked up once per quarter
// hour of UTC, on which every zone's changes of offset fall.
class LocalDays
{
public:
    explicit LocalDays(const QTimeZone& timeZone) : zone(timeZone) {}

    QDate of(const QDateTime& time)
    {
        constexpr qint64 Quarter = 15 * 60;
        constexpr qint64 Day = 24 * 60 * 60;
        constexpr qint64 EpochJulianDay = 2440588;
        const qint64 seconds = time.toSecsSinceEpoch();
        const qint64 quarter = floorDivided(seconds, Quarter);
        auto offset = offsets.find(quarter);
        if (offset == offsets.end())
            offset = offsets.insert(quarter, zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(
                                                 quarter * Quarter, Qt::UTC)));
        return QDate::fromJulianDay(EpochJulianDay + floorDivided(seconds + *offset, Day));
    }

private:
    static qint64 floorDivided(qint64 value, qint64 by)
    {
        return value / by - (value % by < 0 ? 1 : 0);
    }

    QTimeZone zone;
    QHash<qint64, int> offsets;
};

QVector<YieldGroup> groups(const QMap<QString, YieldGroup>& byName)
{
    QVector<YieldGroup> list;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        list.append(*it);
        list.last().name = it.key();
    }
    return list;
}

void count(YieldGroup& group, bool passedFirst, bool passedLater)
{
    ++group.devices;
    if (passedFirst)
        ++group.firstPass;
    else if (passedLater)
        ++group.retestPassed;
}

QVector<FailureCount> failures(const QMap<QPair<QString, QString>, int>& counted)
{
    QVector<FailureCount> list;
    for (auto it = counted.cbegin(); it != counted.cend(); ++it)
        list.append({it.key().first, it.key().second, it.value()});
    return list;
}

// Nearest rank: the smallest time at or below which `share` of the runs ended.
double rank(const QVector<double>& sorted, double share)
{
    const int at = int(std::ceil(share * sorted.size())) - 1;
    return sorted.at(std::clamp(at, 0, int(sorted.size()) - 1));
}

CycleTimes cycleTimes(QVector<double> seconds, int withoutStart)
{
    CycleTimes cycle;
    cycle.withoutStart = withoutStart;
    std::sort(seconds.begin(), seconds.end());
    cycle.seconds = seconds;
    if (seconds.isEmpty())
        return cycle;
    const int n = seconds.size();
    cycle.median = n % 2 ? seconds.at(n / 2) : (seconds.at(n / 2 - 1) + seconds.at(n / 2)) / 2;
    cycle.p90 = rank(seconds, 0.9);
    // Whole seconds per bin, so the bins read plainly on the chart.
    cycle.binSeconds = std::max(1.0, std::ceil(seconds.last() / HistogramBins));
    cycle.histogram.fill(0, HistogramBins);
    for (double time : seconds)
        ++cycle.histogram[std::min(HistogramBins - 1, int(time / cycle.binSeconds))];
    return cycle;
}

} // namespace

YieldFigures compute(const QVector<LedgerRun>& journal, const QVector<PoolUse>& pools,
                     const QDate& since, const QDate& until, const QTimeZone& zone)
{
    YieldFigures figures;
    figures.since = since;
    figures.until = until;
    figures.zone = QString::fromUtf8(zone.id());
    LocalDays localDays(zone);
    QVector<QDate> dates;
    dates.reserve(journal.size());
    for (const LedgerRun& run : journal)
        dates.append(localDays.of(run.time));
    const auto inPeriod = [&](int row) { return dates.at(row) >= since && dates.at(row) <= until; };

    // The journal is in the order the runs were recorded.
    QHash<QString, Device> devices;
    QVector<Device> unnamed;
    QVector<double> seconds;
    int withoutStart = 0;
    QMap<QPair<QString, QString>, int> byStation, byModel;
    for (int row = 0; row < journal.size(); ++row) {
        const LedgerRun& run = journal.at(row);
        if (run.verdict == Released)
            continue;
        if (run.mcuId.isEmpty()) {
            unnamed.append({row, false});
        } else {
            Device& device = devices[run.mcuId];
            if (device.first < 0)
                device.first = row;
            else if (run.verdict == Passed && dates.at(row) <= until)
                device.passedLater = true;
        }
        if (!inPeriod(row))
            continue;
        ++figures.runs;
        if (run.verdict != Passed) {
            ++byStation[{run.station, run.verdict}];
            ++byModel[{modelKey(run.model), run.verdict}];
        }
        if (run.started.isValid() && run.started <= run.time)
            seconds.append(run.started.msecsTo(run.time) / 1000.0);
        else
            ++withoutStart;
    }

    QMap<QString, YieldGroup> stations, models;
    QMap<QDate, YieldGroup> days;
    const auto countDevice = [&](const Device& device) {
        if (!inPeriod(device.first))
            return;
        const LedgerRun& first = journal.at(device.first);
        const bool passed = first.verdict == Passed;
        count(figures.total, passed, device.passedLater);
        count(stations[first.station], passed, device.passedLater);
        count(models[modelKey(first.model)], passed, device.passedLater);
        count(days[dates.at(device.first)], passed, device.passedLater);
    };
    for (const Device& device : qAsConst(devices))
        countDevice(device);
    for (const Device& device : qAsConst(unnamed))
        countDevice(device);
    figures.total.name = QStringLiteral("all");
    figures.byStation = groups(stations);
    figures.byModel = groups(models);
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        figures.byDay.append(*it);
        figures.byDay.last().name = it.key().toString(Qt::ISODate);
    }
    figures.failuresByStation = failures(byStation);
    figures.failuresByModel = failures(byModel);
    for (YieldGroup& group : figures.byModel)
        group.name = modelName(group.name);
    for (FailureCount& failure : figures.failuresByModel)
        failure.group = modelName(failure.group);
    figures.cycle = cycleTimes(seconds, withoutStart);

    const qint64 periodDays = since.daysTo(until) + 1;
    for (const PoolUse& use : pools) {
        PoolForecast forecast;
        forecast.use = use;
        forecast.perDay = periodDays > 0 ? double(use.taken) / periodDays : 0.0;
        // Whole days in integers: a share like 95 / (5 / 3) must give 57, not 58.
        if (use.left == 0)
            forecast.runOut = until;
        else if (use.taken > 0 && periodDays > 0)
            forecast.runOut = until.addDays((use.left * periodDays + use.taken - 1) / use.taken);
        figures.pools.append(forecast);
    }
    return figures;
}

} // namespace YieldReport
