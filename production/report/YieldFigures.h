#pragma once

#include "production/ledger/LedgerJournal.h"
#include "production/ledger/PoolUse.h"

#include <QDate>
#include <QString>
#include <QTimeZone>
#include <QVector>
#include <optional>

// First-pass yield of one station, model or day: the devices whose first run
// it was, how many of those passed at once, and how many passed later.
struct YieldGroup
{
    QString name;
    int devices = 0;
    int firstPass = 0;
    int retestPassed = 0; // failed first, passed on a later run
    double yield() const { return devices ? double(firstPass) / devices : 0.0; }
};

// Runs that did not pass, by the station or model and the verdict.
struct FailureCount
{
    QString group;
    QString verdict;
    int runs = 0;
};

struct CycleTimes
{
    QVector<double> seconds; // per run that has its start time, ascending
    int withoutStart = 0;    // runs journalled before start times were kept
    double median = 0;
    double p90 = 0;
    double binSeconds = 0;  // the histogram's bin width
    QVector<int> histogram; // runs per bin, from 0 s
};

struct PoolForecast
{
    PoolUse use;
    double perDay = 0;           // keys taken per day of the period
    std::optional<QDate> runOut; // the day the pool is empty at that rate; none at no rate
};

// The line's figures for a period of local days, from the journal alone.
struct YieldFigures
{
    QDate since;
    QDate until;
    QString zone; // the time zone the days are counted in
    int runs = 0; // in the period, releases left out
    YieldGroup total;
    QVector<YieldGroup> byStation;
    QVector<YieldGroup> byModel;
    QVector<YieldGroup> byDay;
    QVector<FailureCount> failuresByStation;
    QVector<FailureCount> failuresByModel;
    CycleTimes cycle;
    QVector<PoolForecast> pools;
};

namespace YieldReport {

constexpr int HistogramBins = 10;

// A device is its MCU identifier (a run without one is a device of its own);
// its first run in the journal is the one that counts, and it counts in the
// period when that run does. Runs in the period that did not pass count as
// failures; those with a start time give the cycle times. Days are local to `zone`.
YieldFigures compute(const QVector<LedgerRun>& journal, const QVector<PoolUse>& pools,
                     const QDate& since, const QDate& until, const QTimeZone& zone);

} // namespace YieldReport
