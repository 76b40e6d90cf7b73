#include "production/report/ReportCharts.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

namespace ReportCharts {

namespace {

constexpr int Width = 680;
constexpr int TitleHeight = 28;
constexpr int RowHeight = 22;
constexpr int BarHeight = 14;
constexpr int Margin = 8;
constexpr int FigureWidth = 140;

} // namespace

QByteArray barChart(const QString& title, const QVector<ChartBar>& bars, double maximum,
                    const QString& empty)
{
    if (maximum <= 0) {
        for (const ChartBar& bar : bars)
            maximum = std::max(maximum, bar.value);
    }
    const int rows = std::max(1, int(bars.size()));
    const int height = TitleHeight + rows * RowHeight + Margin;
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(Width, height));
    generator.setViewBox(QRect(0, 0, Width, height));
    // The size is written in millimetres: at the web's 96 dots per inch a
    // browser shows one unit of the drawing as one pixel.
    generator.setResolution(96);
    generator.setTitle(title);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    int labelWidth = 0;
    for (const ChartBar& bar : bars)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(bar.label));
    // Renderers measure the text a little wider than the painter did: some room to spare.
    labelWidth = std::min(labelWidth + 3 * Margin, Width / 2);
    const int barSpace = Width - labelWidth - FigureWidth - 2 * Margin;

    QPainter painter(&generator);
    painter.setFont(font);
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPixelSize(14);
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(QRect(Margin, 0, Width - 2 * Margin, TitleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(font);
    if (bars.isEmpty())
        painter.drawText(QRect(2 * Margin, TitleHeight, Width - 4 * Margin, RowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, empty);
    for (int row = 0; row < bars.size(); ++row) {
        const ChartBar& bar = bars.at(row);
        const int top = TitleHeight + row * RowHeight;
        painter.setPen(Qt::black);
        painter.drawText(QRect(Margin, top, labelWidth - Margin, RowHeight),
                         Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(bar.label, Qt::ElideMiddle, labelWidth - Margin));
        const int length =
            maximum > 0 ? int(barSpace * std::clamp(bar.value / maximum, 0.0, 1.0)) : 0;
        painter.setPen(QColor(60, 60, 60));
        painter.setBrush(QColor(150, 150, 150));
        painter.drawRect(QRect(Margin + labelWidth, top + (RowHeight - BarHeight) / 2,
                               std::max(length, 1), BarHeight));
        painter.setPen(Qt::black);
        painter.drawText(QRect(Margin + labelWidth + length + 4, top, FigureWidth, RowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, bar.figure);
    }
    painter.end();
    const QByteArray written = svg.data();
    // The generator writes a whole document; inline, only the element belongs.
    const int element = written.indexOf("<svg");
    return element >= 0 ? written.mid(element) : QByteArray();
}

} // namespace ReportCharts
