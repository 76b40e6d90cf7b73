#include "app/ProductionReportDialog.h"

#include "production/report/ProductionReport.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

QLabel* chartLabel(const QByteArray& svg, QWidget* parent)
{
    QSvgRenderer renderer(svg);
    // One unit of the drawing a pixel, whatever size in millimetres the file states.
    QPixmap picture(renderer.viewBox().size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    return label;
}

} // namespace

ProductionReportDialog::ProductionReportDialog(const YieldFigures& reportFigures,
                                               std::function<QString()> fileChooser,
                                               QWidget* parent)
    : QDialog(parent), figures(reportFigures), chooseFile(std::move(fileChooser)),
      status(new QLabel(this))
{
    setObjectName(QStringLiteral("ProductionReportDialog"));
    setWindowTitle(tr("Production report"));
    auto* layout = new QVBoxLayout(this);
    auto* period = new QLabel(tr("From %1 to %2, days in the local time of this machine (%3).")
                                  .arg(figures.since.toString(Qt::ISODate),
                                       figures.until.toString(Qt::ISODate), figures.zone),
                              this);
    period->setWordWrap(true);
    layout->addWidget(period);
    auto* charts = new QWidget(this);
    auto* chartLayout = new QVBoxLayout(charts);
    for (const ProductionReport::Chart& chart : ProductionReport::charts(figures))
        chartLayout->addWidget(chartLabel(chart.svg, charts));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(charts);
    scroll->setBackgroundRole(QPalette::Base);
    layout->addWidget(scroll, 1);
    layout->addWidget(status);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* saveButton = buttons->addButton(tr("Save…"), QDialogButtonBox::ActionRole);
    saveButton->setObjectName(QStringLiteral("SaveReportButton"));
    connect(saveButton, &QPushButton::clicked, this, &ProductionReportDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 720);
}

void ProductionReportDialog::save()
{
    const QString path = chooseFile();
    if (path.isEmpty())
        return;
    const QByteArray html = ProductionReport::html(figures);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size() || !file.commit()) {
        status->setText(tr("The report was not saved to %1: %2").arg(path, file.errorString()));
        return;
    }
    status->setText(tr("Report saved to %1").arg(QFileInfo(path).fileName()));
}
