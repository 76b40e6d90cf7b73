#pragma once

#include <QObject>
#include <memory>

class MainWindow;
class RecordingNotifier;

class ProductionPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void productionFace();
    void productionModelLists();
    void startRefused_data();
    void startRefused();
    void keysFileChooser_data();
    void keysFileChooser();
    void runOnTheWindowsPort();
    void labelScannedByKeyboard_data();
    void labelScannedByKeyboard();
    void keysLeftInLedger_data();
    void keysLeftInLedger();
    void unreachableLedgerStopsStart();
    void productionReportOfTheLedger();
    void ledgerKeyChecks_data();
    void ledgerKeyChecks();
    void waitsForKeysFile_data();
    void waitsForKeysFile();

private:
    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<MainWindow> window;
};
