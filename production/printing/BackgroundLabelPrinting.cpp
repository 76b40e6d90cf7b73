#include "production/printing/BackgroundLabelPrinting.h"

#include "production/printing/LabelPrinterSink.h"

#include <QThread>

BackgroundLabelPrinting::BackgroundLabelPrinting(const LabelPrinterSettings& printerSettings,
                                                 const std::shared_ptr<LabelOutput>& labelOutput,
                                                 QObject* parent)
    : QObject(parent), settings(printerSettings), output(labelOutput)
{
}

BackgroundLabelPrinting::~BackgroundLabelPrinting()
{
    if (worker != nullptr) {
        worker->disconnect(this);
        worker->wait();
        delete worker;
    }
}

bool BackgroundLabelPrinting::ready() const
{
    return output != nullptr || !settings.printerName.isEmpty();
}

bool BackgroundLabelPrinting::print(const LabelRequest& request)
{
    LabelPrinterSink sink(settings, output);
    const bool printed = sink.print(request);
    error = sink.lastError();
    labelUnreadable = sink.unreadable();
    made += sink.copiesMade();
    return printed;
}

void BackgroundLabelPrinting::printAll(const QVector<LabelRequest>& requests,
                                       std::function<void(bool)> done)
{
    struct Batch
    {
        LabelPrinterSettings settings;
        std::shared_ptr<LabelOutput> output;
        bool printed = true;
        bool unreadable = false;
        QString error;
        int made = 0;
    };
    auto batch = std::make_shared<Batch>();
    batch->settings = settings;
    batch->output = output;
    worker = QThread::create([batch, requests] {
        LabelPrinterSink sink(batch->settings, batch->output);
        for (const LabelRequest& request : requests) {
            batch->printed = sink.print(request);
            if (!batch->printed)
                break;
        }
        batch->error = sink.lastError();
        batch->unreadable = sink.unreadable();
        batch->made = sink.copiesMade();
    });
    connect(worker, &QThread::finished, this, [this, batch, done] {
        worker->deleteLater();
        worker = nullptr;
        error = batch->error;
        labelUnreadable = batch->unreadable;
        made += batch->made;
        done(batch->printed);
    });
    worker->start();
}
