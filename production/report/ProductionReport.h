#pragma once

#include "production/report/YieldFigures.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The production report of a period: one self-contained XHTML file with the
// charts inline as SVG (no script, nothing fetched), or the same figures as
// CSV tables. It holds no key.
namespace ProductionReport {

struct Chart
{
    QString title;
    QByteArray svg; // an <svg> element
};

// Every chart the report holds, in its order.
QVector<Chart> charts(const YieldFigures& figures);

QByteArray html(const YieldFigures& figures);
QByteArray csv(const YieldFigures& figures);

} // namespace ProductionReport
