#pragma once

#include "params/core/DeviceCatalogue.h"
#include "production/labels/LabelQrForm.h"
#include "production/line/KeysFileTurn.h"
#include "production/line/LabelRequest.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <functional>

class QIODevice;
class QTimer;
class KeySource;
class LabelScanWait;
struct KeyTaking;

// Where the dialogue with the test firmware stands, named by the answer awaited.
enum ProductionTestState : int
{
    Idle = 0,
    WaitTestStarted = 1,
    WaitTestResult = 2,
    WaitTimeSet = 3,
    WaitMcuId = 4,
    WaitDeviceInfoSet = 5,
    WaitDeviceInfo = 6,
    WaitTestStopped = 7
};

// How long each step may take. The defaults are the line's; tests shorten them.
struct ProductionTestTimings
{
    int startRepeatMs = 500;
    int plainSelfTestMs = 100000;
    int keySelfTestMs = 180000;
    int shortStepMs = 2000; // clock set, stop after the plain flow
    int deviceInfoMs = 5000;
    int keyStepMs = 20000; // MCU identifier, key write, stop after the key flow
    int writeWaitMs = 2000;
    int labelScanMs = 120000; // for the label to be scanned back after printing
};

// The production test of one device with the test firmware, over a line the
// owner supplies: start the self test, await its verdict, then set the clock
// and read the device information, or read the MCU identifier and program keys
// from the keys file; after a pass, order the labels and, when the station scans
// labels back, wait for a matching scan. Every step is reported as
// text for the operator's pane. The owner's timers drive the time-outs; the
// owner connects the line's readyRead and the timers' timeouts to the handlers
// below (or lets connectInputs do it).
class ProductionTestDialogue : public QObject
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Passed,
        LabelsNotPrinted,  // passed, but the labels could not be made
        LabelUnreadable,   // passed, but a label did not read back as it was made
        LabelsNotVerified, // labels printed, but no scan of the device's label matched in time
        TestFailed,        // the self test's verdict was not "ok"
        KeyWriteFailed,
        KeysUnavailable, // exhausted, malformed, unreadable or locked keys file, or a
                         // key ledger that cannot be reached or did not record the write
        BadDeviceAnswer, // no valid DevEUI or MCU identifier in the device's answer
        AnswerTimeout,
        PortNotOpened,
        NoKeysFile,
        NoPrinter,
        LinkTookOver, // the configuration link started the test itself
        Cancelled     // the operator gave up waiting for the keys file
    };

    // What the run waits for, beyond the device's answers.
    enum class Busy
    {
        No,
        WaitingForKeysFile, // another station holds the keys file
        Printing,           // the labels are being handed to the print queue
        ScanningLabel       // the device's label is to be scanned back
    };

    // Opens (or reopens) the line; false when it cannot be opened.
    using PortOpener = std::function<bool()>;

    ProductionTestDialogue(QIODevice& line, QTimer& answerTimer, QTimer& connectionTimer,
                           LabelRequestSink& labels, QObject* parent = nullptr);

    void setTimings(const ProductionTestTimings& timings) { timing = timings; }
    void setLabelSink(LabelRequestSink& labels) { labelSink = &labels; }
    void setPortOpener(PortOpener opener) { openPort = std::move(opener); }
    // Asked at every start: true when the configuration link is connected and
    // has started the test itself, so the dialogue stays out of it.
    void setLinkTakeover(std::function<bool()> takeover) { linkTakeover = std::move(takeover); }
    // The production model and, for an EMBX board, the meter variant its labels show.
    void setModel(EDeviceType model, EDeviceType meterVariant = EMBX);
    void setKeysFilePath(const QString& path) { keysFilePath = path; }
    // Keys from elsewhere than the keys file (a key ledger); null: the keys file.
    void setKeySource(KeySource* source) { keySource = source; }
    void setLockWaitMs(int ms) { lockWaitMs = ms; }
    // What the labels' QR codes carry; a TR005 text also needs the MCU
    // identifier, which the dialogue then reads after the device information.
    void setLabelQrForm(const LabelQrForm& form) { labelQrForm = form; }
    // Labels scanned back after printing; null: a device passes once they print.
    void setLabelScan(LabelScanWait* wait);

    void connectInputs();

    static bool programsKeys(EDeviceType model);

    ProductionTestState state() const { return testState; }
    QString devEui() const { return currentDevEui; }
    QString mcuId() const { return currentMcuId; }
    QString devInfoText() const { return deviceInfo; }
    // The last run's scan back: "matched", "mismatched", "not scanned"; empty
    // when labels are not scanned back or the run ended before its labels.
    QString labelCheck() const { return checkWord; }

public slots:
    void start();          // the operator's Start
    void readAvailable();  // the line has data
    void answerTimedOut(); // the answer timer expired
    void startRepeatDue(); // the start-repeat timer expired
    void cancelWait();     // the operator gives up waiting for the keys file
    void reprintLabels();  // after a mismatch: the device's labels again, the wait goes on

signals:
    void paneCleared();
    void paneText(const QString& text);
    void errorBox(const QString& title, const QString& text);
    void finished(ProductionTestDialogue::Outcome outcome);
    // `holder` names the station that holds the keys file while it is awaited.
    void busy(ProductionTestDialogue::Busy state, const QString& holder);
    // A label of another device was scanned: it is void and the wait goes on.
    void labelMismatch(const QString& scannedDevEui, const QString& devEui);

private:
    void beginRun();
    void send(const QByteArray& command);
    void awaitAnswer(int ms);
    void show(const QString& text);
    void finish(Outcome outcome);
    void endRun();
    void abortRun();
    void runPlainFlow(const QString& answer);
    // False, the run aborted, when the answer holds no valid MCU identifier.
    bool readMcuId(const QString& answer);
    void stopPlainTest();
    void runKeyFlow(const QString& answer);
    void programKeys(const QString& answer);
    bool confirmKeysWritten();
    void sendKeys(const KeyTaking& taking);
    // Runs `work` with the keys file's lock held, without holding the event loop.
    void withKeysFile(std::function<void(KeysFileTurn::Result result, const QString& holder)> work);
    QString keysProblem(const KeyTaking& taking) const;
    QString selfTestFailure(const QString& answer) const;
    bool keysFileUsable();
    QString recordStillAssigned() const;
    void notePass();
    void printLabels();
    void labelsMade(bool printed);
    void labelsScanned(int check);
    void passWithLabels();

    QIODevice& port;
    QTimer& answerTimer;
    QTimer& connectionTimer;
    LabelRequestSink* labelSink;
    LabelScanWait* labelScan = nullptr;
    QVector<LabelRequest> labelRequests; // the last run's, for a reprint
    QString checkWord;
    ProductionTestTimings timing;
    PortOpener openPort;
    KeysFileTurn* keysTurn;
    std::function<bool()> linkTakeover;

    EDeviceType model = PK20;
    EDeviceType labelModel = PK20;
    QString keysFilePath;
    KeySource* keySource = nullptr;
    int lockWaitMs;
    LabelQrForm labelQrForm;

    ProductionTestState testState = Idle;
    QString answerBuffer;
    int expectedLines = 0;
    bool testPassed = false;
    int connectionRetries = 0;
    QDeadlineTimer answerDeadline{QDeadlineTimer::Forever};
    QString currentDevEui;
    QString currentMcuId;
    int assignedLine = 0; // the keys file's record the device holds
    QString deviceInfo;
};
