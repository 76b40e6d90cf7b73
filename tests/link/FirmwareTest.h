#pragma once

#include <QObject>

// The link's firmware update against a pseudo-terminal the test drives by hand:
// the exact bytes and chunks on the line, the progress arithmetic and each way
// an update can end.
class FirmwareTest : public QObject
{
    Q_OBJECT

private slots:
    void chunkSequence_data();
    void chunkSequence();
    void wholeFileInOneWrite();
    void percentages_data();
    void percentages();
    void readyLineSplitOverTwoReads();
    void readyLineWithoutFile_data();
    void readyLineWithoutFile();
    void recoverOnAnotherConnection();
    void readyLineAroundFirstEcho_data();
    void readyLineAroundFirstEcho();
    void unusableFile_data();
    void unusableFile();
    void bootloaderOutcomes_data();
    void bootloaderOutcomes();
    void progressOutsideUpload_data();
    void progressOutsideUpload();
    void switchText_data();
    void switchText();
    void watchdog_data();
    void watchdog();
    void slowBootloader_data();
    void slowBootloader();
    void keysAreMaskedInTheTrace();
};
