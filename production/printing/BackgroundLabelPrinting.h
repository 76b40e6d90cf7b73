#pragma once

#include "production/labels/LabelPrinterSettings.h"
#include "production/line/LabelRequest.h"

#include <QObject>
#include <QString>
#include <memory>

class LabelOutput;
class QThread;

// The dialogue's label orders printed on a thread of their own, so that the
// window answers while a print queue takes its time (up to 30 s a copy). Each
// batch prints on a copy of the settings as they were when it began. A batch
// under way is never cut short: destroying the object waits for its copies.
class BackgroundLabelPrinting : public QObject, public LabelRequestSink
{
    Q_OBJECT

public:
    // Both are read when a batch begins: the owner's live settings and output
    // (a null output is the print queue of the settings' printer).
    BackgroundLabelPrinting(const LabelPrinterSettings& settings,
                            const std::shared_ptr<LabelOutput>& output, QObject* parent = nullptr);
    ~BackgroundLabelPrinting() override;

    bool ready() const override;
    // One order, here and now.
    bool print(const LabelRequest& request) override;
    void printAll(const QVector<LabelRequest>& requests, std::function<void(bool)> done) override;
    bool unreadable() const override { return labelUnreadable; }

    bool printing() const { return worker != nullptr; }
    // Why the last batch failed; empty after a success.
    QString lastError() const { return error; }
    // Copies printed since the object was made, for the run records.
    int copiesMade() const { return made; }

private:
    const LabelPrinterSettings& settings;
    const std::shared_ptr<LabelOutput>& output;
    QThread* worker = nullptr;
    QString error;
    bool labelUnreadable = false;
    int made = 0;
};
