#include "tools/cli/CliLabels.h"

#include "production/labels/LabelOutputs.h"

#include <QDir>

namespace {

const char* kindName(LabelRequest::Kind kind)
{
    return kind == LabelRequest::Front ? "front" : "devinfo";
}

// PNG files in a folder, each under the name it was last given.
class LabelFolder : public LabelOutput
{
public:
    explicit LabelFolder(const QString& folderPath) : folder(folderPath) {}

    void name(const LabelRequest& request, int copy)
    {
        fileName = QStringLiteral("%1_%2_%3.png")
                       .arg(request.devEui, QLatin1String(kindName(request.kind)))
                       .arg(copy);
    }

    bool print(const QImage& label, const LabelPrinterSettings& settings, QString* error) override
    {
        return PngFileOutput(folder.filePath(fileName)).print(label, settings, error);
    }

private:
    QDir folder;
    QString fileName;
};

} // namespace

CliLabels::CliLabels(const QString& printer, const QString& folder, bool russian)
    : labelSink(settings, output), language(russian)
{
    if (folder.isEmpty()) {
        settings.printerName = printer;
        return;
    }
    auto files = std::make_shared<LabelFolder>(folder);
    output = files;
    labelSink.setBeforeCopy(
        [files](const LabelRequest& request, int copy) { files->name(request, copy); });
}

// The pane's texts stay as they are: only the labels are in the labels' language.
bool CliLabels::print(const LabelRequest& request)
{
    language.apply();
    const bool printed = labelSink.print(request);
    language.withdraw();
    return printed;
}
