#include "production/report/ProductionReport.h"

#include "production/report/ReportCharts.h"

#include <QCoreApplication>
#include <QStringList>

namespace ProductionReport {

namespace {

// The report's words, in the language of the window that makes it.
class ReportText
{
    Q_DECLARE_TR_FUNCTIONS(ProductionReport)
};

QString percent(double share)
{
    return QString::number(share * 100, 'f', 1) + QStringLiteral(" %");
}

QString seconds(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral(" s");
}

QString runOut(const PoolForecast& pool)
{
    return pool.runOut ? pool.runOut->toString(Qt::ISODate) : ReportText::tr("not at this rate");
}

QVector<ChartBar> yieldBars(const QVector<YieldGroup>& groups)
{
    QVector<ChartBar> bars;
    for (const YieldGroup& group : groups)
        bars.append({group.name, group.yield() * 100,
                     QStringLiteral("%1 (%2/%3)")
                         .arg(percent(group.yield()))
                         .arg(group.firstPass)
                         .arg(group.devices)});
    return bars;
}

QVector<ChartBar> failureBars(const QVector<FailureCount>& failures)
{
    QVector<ChartBar> bars;
    for (const FailureCount& failure : failures)
        bars.append({failure.group + QStringLiteral(": ") + failure.verdict, double(failure.runs),
                     QString::number(failure.runs)});
    return bars;
}

QVector<ChartBar> histogramBars(const CycleTimes& cycle)
{
    QVector<ChartBar> bars;
    for (int bin = 0; bin < cycle.histogram.size(); ++bin)
        bars.append({QStringLiteral("%1–%2 s")
                         .arg(bin * cycle.binSeconds)
                         .arg((bin + 1) * cycle.binSeconds),
                     double(cycle.histogram.at(bin)), QString::number(cycle.histogram.at(bin))});
    return bars;
}

QVector<ChartBar> poolBars(const QVector<PoolForecast>& pools)
{
    QVector<ChartBar> bars;
    for (const PoolForecast& pool : pools)
        bars.append({pool.use.file, double(pool.use.left), QString::number(pool.use.left)});
    return bars;
}

QString escaped(const QString& value)
{
    return value.toHtmlEscaped();
}

QString table(const QStringList& headers, const QList<QStringList>& rows)
{
    QString html = QStringLiteral("<table><thead><tr>");
    for (const QString& header : headers)
        html += QStringLiteral("<th>%1</th>").arg(escaped(header));
    html += QStringLiteral("</tr></thead><tbody>");
    for (const QStringList& row : rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td>%1</td>").arg(escaped(cell));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</tbody></table>\n");
}

QStringList yieldHeaders(const QString& first)
{
    return {first, ReportText::tr("devices"), ReportText::tr("passed first"),
            ReportText::tr("first-pass yield"), ReportText::tr("passed on a retest")};
}

QList<QStringList> yieldRows(const QVector<YieldGroup>& groups)
{
    QList<QStringList> rows;
    for (const YieldGroup& group : groups)
        rows.append({group.name, QString::number(group.devices), QString::number(group.firstPass),
                     percent(group.yield()), QString::number(group.retestPassed)});
    return rows;
}

QList<QStringList> failureRows(const QVector<FailureCount>& failures)
{
    QList<QStringList> rows;
    for (const FailureCount& failure : failures)
        rows.append({failure.group, failure.verdict, QString::number(failure.runs)});
    return rows;
}

QList<QStringList> cycleRows(const CycleTimes& cycle)
{
    return {{ReportText::tr("runs timed"), QString::number(cycle.seconds.size())},
            {ReportText::tr("runs without a start time"), QString::number(cycle.withoutStart)},
            {ReportText::tr("median"), seconds(cycle.median)},
            {ReportText::tr("90th percentile"), seconds(cycle.p90)}};
}

QList<QStringList> poolRows(const QVector<PoolForecast>& pools)
{
    QList<QStringList> rows;
    for (const PoolForecast& pool : pools)
        rows.append({QString::number(pool.use.pool), pool.use.file, QString::number(pool.use.left),
                     QString::number(pool.use.taken), QString::number(pool.perDay, 'f', 2),
                     runOut(pool)});
    return rows;
}

QStringList poolHeaders()
{
    return {ReportText::tr("pool"),          ReportText::tr("file"),
            ReportText::tr("keys left"),     ReportText::tr("taken in the period"),
            ReportText::tr("taken per day"), ReportText::tr("runs out on")};
}

QString period(const YieldFigures& figures)
{
    return ReportText::tr(
               "From %1 to %2; days are counted in the local time of the machine that made "
               "the report (%3).")
        .arg(figures.since.toString(Qt::ISODate), figures.until.toString(Qt::ISODate),
             figures.zone);
}

const char* const Style =
    "body{font-family:'DejaVu Sans',sans-serif;color:#000;background:#fff;margin:2em;}"
    "table{border-collapse:collapse;margin:0.5em 0 1.5em 0;}"
    "th,td{border:1px solid #888;padding:0.2em 0.6em;text-align:left;}"
    "figure{margin:0 0 1.5em 0;page-break-inside:avoid;}"
    "h2{page-break-after:avoid;}";

} // namespace

QVector<Chart> charts(const YieldFigures& figures)
{
    const QVector<std::pair<QString, QVector<ChartBar>>> made{
        {ReportText::tr("First-pass yield per day"), yieldBars(figures.byDay)},
        {ReportText::tr("First-pass yield per station"), yieldBars(figures.byStation)},
        {ReportText::tr("First-pass yield per model"), yieldBars(figures.byModel)},
        {ReportText::tr("Failures per station and verdict"),
         failureBars(figures.failuresByStation)},
        {ReportText::tr("Failures per model and verdict"), failureBars(figures.failuresByModel)},
        {ReportText::tr("Cycle time per run"), histogramBars(figures.cycle)},
        {ReportText::tr("Keys left per pool"), poolBars(figures.pools)},
    };
    QVector<Chart> list;
    for (int n = 0; n < made.size(); ++n) {
        // Yields are shares of one whole: their bars share the scale of 100 %.
        const double maximum = n < 3 ? 100.0 : 0.0;
        list.append(
            {made.at(n).first, ReportCharts::barChart(made.at(n).first, made.at(n).second, maximum,
                                                      ReportText::tr("Nothing in this period."))});
    }
    return list;
}

QByteArray html(const YieldFigures& figures)
{
    const QVector<Chart> drawn = charts(figures);
    const auto figure = [&drawn](int n) {
        return QStringLiteral("<figure>") + QString::fromUtf8(drawn.at(n).svg) +
               QStringLiteral("</figure>\n");
    };
    const QString title = ReportText::tr("Production report");
    QString body;
    body +=
        QStringLiteral("<h1>%1</h1>\n<p>%2</p>\n").arg(escaped(title), escaped(period(figures)));
    body += table(yieldHeaders(ReportText::tr("period")), yieldRows({figures.total}));
    body += QStringLiteral("<h2>%1</h2>\n").arg(escaped(ReportText::tr("First-pass yield")));
    body += figure(0) + table(yieldHeaders(ReportText::tr("day")), yieldRows(figures.byDay));
    body +=
        figure(1) + table(yieldHeaders(ReportText::tr("station")), yieldRows(figures.byStation));
    body += figure(2) + table(yieldHeaders(ReportText::tr("model")), yieldRows(figures.byModel));
    body += QStringLiteral("<h2>%1</h2>\n").arg(escaped(ReportText::tr("Failures")));
    body += figure(3) +
            table({ReportText::tr("station"), ReportText::tr("verdict"), ReportText::tr("runs")},
                  failureRows(figures.failuresByStation));
    body += figure(4) +
            table({ReportText::tr("model"), ReportText::tr("verdict"), ReportText::tr("runs")},
                  failureRows(figures.failuresByModel));
    body += QStringLiteral("<h2>%1</h2>\n").arg(escaped(ReportText::tr("Cycle time")));
    body += figure(5) +
            table({ReportText::tr("figure"), ReportText::tr("value")}, cycleRows(figures.cycle));
    body += QStringLiteral("<h2>%1</h2>\n").arg(escaped(ReportText::tr("Keys")));
    body += figure(6) + table(poolHeaders(), poolRows(figures.pools));
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
                           "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
                           "<meta charset=\"UTF-8\"/>\n<title>%1</title>\n<style>%2</style>\n"
                           "</head>\n<body>\n%3</body>\n</html>\n")
                .arg(escaped(title), QLatin1String(Style), body))
        .toUtf8();
}

QByteArray csv(const YieldFigures& figures)
{
    const auto field = [](QString value) {
        if (value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"')) ||
            value.contains(QLatin1Char('\n')))
            value = QLatin1Char('"') + value.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                    QLatin1Char('"');
        return value;
    };
    QString out;
    const auto section = [&](const QString& name, const QStringList& headers,
                             const QList<QStringList>& rows) {
        out += QStringLiteral("# %1\n").arg(name);
        QStringList line;
        for (const QString& header : headers)
            line.append(field(header));
        out += line.join(QLatin1Char(',')) + QLatin1Char('\n');
        for (const QStringList& row : rows) {
            line.clear();
            for (const QString& cell : row)
                line.append(field(cell));
            out += line.join(QLatin1Char(',')) + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    };
    out += QStringLiteral("# %1\n\n").arg(period(figures));
    section(QStringLiteral("first-pass yield"), yieldHeaders(ReportText::tr("period")),
            yieldRows({figures.total}));
    section(QStringLiteral("first-pass yield per day"), yieldHeaders(ReportText::tr("day")),
            yieldRows(figures.byDay));
    section(QStringLiteral("first-pass yield per station"), yieldHeaders(ReportText::tr("station")),
            yieldRows(figures.byStation));
    section(QStringLiteral("first-pass yield per model"), yieldHeaders(ReportText::tr("model")),
            yieldRows(figures.byModel));
    section(QStringLiteral("failures per station"),
            {ReportText::tr("station"), ReportText::tr("verdict"), ReportText::tr("runs")},
            failureRows(figures.failuresByStation));
    section(QStringLiteral("failures per model"),
            {ReportText::tr("model"), ReportText::tr("verdict"), ReportText::tr("runs")},
            failureRows(figures.failuresByModel));
    section(QStringLiteral("cycle time"), {ReportText::tr("figure"), ReportText::tr("value")},
            cycleRows(figures.cycle));
    QList<QStringList> histogram;
    for (const ChartBar& bar : histogramBars(figures.cycle))
        histogram.append({bar.label, bar.figure});
    section(QStringLiteral("cycle time histogram"),
            {ReportText::tr("seconds"), ReportText::tr("runs")}, histogram);
    section(QStringLiteral("keys"), poolHeaders(), poolRows(figures.pools));
    return out.toUtf8();
}

} // namespace ProductionReport
