#include "production/labels/LabelOutputs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The queue tool of the platform's print service (CUPS).
const char* const queueCommand = "lp";
constexpr int QueueTimeoutMs = 30000;

// A record that never had a paper size set (-1 x -1) leaves the printer's own.
bool hasPaper(const LabelPrinterSettings& settings)
{
    return settings.paperSize.width() > 0 && settings.paperSize.height() > 0;
}

bool writePdf(const QImage& label, const LabelPrinterSettings& settings, const QString& path)
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    LabelPage::setUp(printer, settings);
    return LabelPage::paint(printer, label);
}

} // namespace

namespace LabelPage {

QImage onWhitePaper(const QImage& label)
{
    QImage paper(label.size(), QImage::Format_RGB32);
    paper.setDotsPerMeterX(label.dotsPerMeterX());
    paper.setDotsPerMeterY(label.dotsPerMeterY());
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, label);
    painter.end();
    return paper;
}

void setUp(QPrinter& printer, const LabelPrinterSettings& settings)
{
    if (hasPaper(settings))
        printer.setPageSize(
            QPageSize(settings.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(settings.marginLeft, settings.marginTop, settings.marginRight,
                                     settings.marginBottom),
                           QPageLayout::Millimeter);
}

bool paint(QPrinter& printer, const QImage& label)
{
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    const QSize scaled = label.size().scaled(page.size(), Qt::KeepAspectRatio);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Otherwise the PDF engine stores the image as JPEG, which blurs the bar and
    // QR modules a scanner has to read.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.resetTransform();
    painter.setViewport(QRect(page.topLeft(), scaled));
    painter.setWindow(label.rect());
    painter.drawImage(0, 0, label);
    return painter.end();
}

} // namespace LabelPage

bool PrintQueueOutput::print(const QImage& label, const LabelPrinterSettings& settings,
                             QString* error)
{
    const QString name = settings.printerName;
    if (name.isEmpty()) {
        *error = QCoreApplication::translate("LabelPrinter", "No label printer is chosen.");
        return false;
    }
    if (QPrinterInfo::printerInfo(name).isNull()) {
        *error =
            QCoreApplication::translate("LabelPrinter", "The label printer \"%1\" does not exist.")
                .arg(name);
        return false;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
    if (!dir.isValid() || !writePdf(label, settings, pdf)) {
        *error = QCoreApplication::translate("LabelPrinter",
                                             "The label for printer \"%1\" could not be prepared.")
                     .arg(name);
        return false;
    }
    // The queue is told the label's size too: left to itself it would fit the page
    // to its default paper.
    QStringList arguments{QStringLiteral("-d"), name,
                          QStringLiteral("-n"), QString::number(copies),
                          QStringLiteral("-t"), QStringLiteral("Quelt label")};
    if (hasPaper(settings)) {
        arguments << QStringLiteral("-o")
                  << QStringLiteral("media=Custom.%1x%2mm")
                         .arg(settings.paperSize.width())
                         .arg(settings.paperSize.height());
    }
    QProcess queue;
    queue.start(QString::fromLatin1(queueCommand), arguments << QStringLiteral("--") << pdf);
    if (!queue.waitForStarted(QueueTimeoutMs)) {
        *error =
            QCoreApplication::translate(
                "LabelPrinter", "The label printer \"%1\" cannot be reached: the print service's "
                                "\"lp\" command is missing.")
                .arg(name);
        return false;
    }
    queue.closeWriteChannel();
    const bool finished = queue.waitForFinished(QueueTimeoutMs);
    if (!finished || queue.exitStatus() != QProcess::NormalExit || queue.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(queue.readAllStandardError()).trimmed();
        *error = QCoreApplication::translate("LabelPrinter",
                                             "The label printer \"%1\" refused the label: %2")
                     .arg(name, reason.isEmpty()
                                    ? QCoreApplication::translate("LabelPrinter", "no answer")
                                    : reason);
        return false;
    }
    return true;
}

bool PdfFileOutput::print(const QImage& label, const LabelPrinterSettings& settings, QString* error)
{
    if (writePdf(label, settings, path) && QFileInfo(path).size() > 0)
        return true;
    *error =
        QCoreApplication::translate("LabelPrinter", "The label could not be written to \"%1\".")
            .arg(path);
    return false;
}

bool PngFileOutput::print(const QImage& label, const LabelPrinterSettings&, QString* error)
{
    if (LabelPage::onWhitePaper(label).save(path, "PNG"))
        return true;
    *error =
        QCoreApplication::translate("LabelPrinter", "The label could not be written to \"%1\".")
            .arg(path);
    return false;
}
