#pragma once

#include "production/labels/LabelOutput.h"

class QImage;
class QPrinter;

// A platform print queue: the page is rendered to PDF and handed to the queue
// named in the settings, so that a queue that refuses the job is reported.
class PrintQueueOutput : public LabelOutput
{
public:
    explicit PrintQueueOutput(int copyCount = 1) : copies(copyCount) {}
    bool print(const QImage& label, const LabelPrinterSettings& settings, QString* error) override;

private:
    int copies;
};

// One PDF page of the settings' paper size.
class PdfFileOutput : public LabelOutput
{
public:
    explicit PdfFileOutput(const QString& filePath) : path(filePath) {}
    bool print(const QImage& label, const LabelPrinterSettings& settings, QString* error) override;

private:
    QString path;
};

// The label image itself, at the resolution it was composed at.
class PngFileOutput : public LabelOutput
{
public:
    explicit PngFileOutput(const QString& filePath) : path(filePath) {}
    bool print(const QImage& label, const LabelPrinterSettings& settings, QString* error) override;

private:
    QString path;
};

namespace LabelPage {

// The label as printed: its transparent dots are blank paper. A file keeps
// white there, since a viewer or a scanner app may show transparency black.
QImage onWhitePaper(const QImage& label);
// Sets the settings' paper, full-page mode and margins on `printer`.
void setUp(QPrinter& printer, const LabelPrinterSettings& settings);
// Scales `label` into the page rectangle keeping its proportions, from the page's
// top-left corner, as one page. False when the printer cannot be painted on.
bool paint(QPrinter& printer, const QImage& label);

} // namespace LabelPage
