#pragma once

#include <QObject>
#include <memory>

class MainWindow;
class RecordingLabelOutput;
class RecordingNotifier;

// The main window's label prints: the forced print, the labels after a passed self
// test, the printer settings dialog, and the messages when printing fails.
class LabelPrintTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void forcedPrint_data();
    void forcedPrint();
    void forcedPrintGasMeterSensor_data();
    void forcedPrintGasMeterSensor();
    void labelQrForms_data();
    void labelQrForms();
    void selfTestPrints();
    void failureStopsAndNamesPrinter();
    void noPrinterChosen();
    void unreadableNotPrinted_data();
    void unreadableNotPrinted();
    void settingsDialog_data();
    void settingsDialog();
    void stationSetupAtStart_data();
    void stationSetupAtStart();

private:
    std::shared_ptr<RecordingNotifier> notifier;
    std::shared_ptr<RecordingLabelOutput> output;
    std::unique_ptr<MainWindow> window;
};
