#pragma once

#include <QString>
#include <QVector>

// One bar of a chart: its label, its length and the figure written beside it.
struct ChartBar
{
    QString label;
    double value = 0;
    QString figure;
};

namespace ReportCharts {

// A horizontal bar chart as an SVG element (no XML prolog), for inline use in
// XHTML: dark text and grey bars on white, so it reads the same printed.
// Bars are scaled to `maximum` (the largest value when 0); without bars the
// chart says `empty`.
QByteArray barChart(const QString& title, const QVector<ChartBar>& bars, double maximum,
                    const QString& empty);

} // namespace ReportCharts
