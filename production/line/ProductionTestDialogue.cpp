#include "production/line/ProductionTestDialogue.h"

#include "production/line/DeviceAnswers.h"
#include "production/line/KeySource.h"
#include "production/line/KeysFile.h"
#include "production/line/LabelScanWait.h"
#include "production/line/ProductionLog.h"
#include "production/line/Windows1251.h"

#include <QDateTime>
#include <QIODevice>
#include <QRegularExpression>
#include <QTimer>

namespace {

constexpr int MaxStartRepeats = 5;
constexpr int FrontCopiesPlain = 3;
constexpr int FrontCopiesKeys = 2;

bool expectsOneLineDeviceInfo(EDeviceType model)
{
    return model == TH31 || model == TK50_ZENT || model == TH32 || model == TH35;
}

} // namespace

ProductionTestDialogue::ProductionTestDialogue(QIODevice& line, QTimer& answers,
                                               QTimer& startRepeats, LabelRequestSink& labels,
                                               QObject* parent)
    : QObject(parent), port(line), answerTimer(answers), connectionTimer(startRepeats),
      labelSink(&labels), openPort([this] { return port.open(QIODevice::ReadWrite); }),
      keysTurn(new KeysFileTurn(this)), lockWaitMs(KeysFile::DefaultLockWaitMs)
{
    answerTimer.setSingleShot(true);
    connect(keysTurn, &KeysFileTurn::heldBy, this,
            [this](const QString& holder) { emit busy(Busy::WaitingForKeysFile, holder); });
}

void ProductionTestDialogue::cancelWait()
{
    keysTurn->cancel();
}

void ProductionTestDialogue::withKeysFile(
    std::function<void(KeysFileTurn::Result result, const QString& holder)> work)
{
    keysTurn->request(KeysFile(keysFilePath).lockPath(), lockWaitMs,
                      [this, work](KeysFileTurn::Result result, const QString& holder) {
                          emit busy(Busy::No, QString());
                          work(result, holder);
                      });
}

void ProductionTestDialogue::connectInputs()
{
    connect(&port, &QIODevice::readyRead, this, &ProductionTestDialogue::readAvailable);
    connect(&answerTimer, &QTimer::timeout, this, &ProductionTestDialogue::answerTimedOut);
    connect(&connectionTimer, &QTimer::timeout, this, &ProductionTestDialogue::startRepeatDue);
}

void ProductionTestDialogue::setModel(EDeviceType productionModel, EDeviceType meterVariant)
{
    model = productionModel;
    labelModel = productionModel == EMBX ? meterVariant : productionModel;
}

bool ProductionTestDialogue::programsKeys(EDeviceType productionModel)
{
    return productionModel == PK20_RX || productionModel == PK20_ORBA;
}

void ProductionTestDialogue::start()
{
    // Each run gets the full number of repeats, however many the last one used.
    connectionRetries = 0;
    beginRun();
}

void ProductionTestDialogue::beginRun()
{
    qCDebug(lcProduction) << "Start test";
    connectionTimer.stop();
    testPassed = false;
    checkWord.clear();

    if (programsKeys(model) && keySource == nullptr && keysFilePath.isEmpty()) {
        show(tr("Warning: empty file with key info! Skip"));
        finish(Outcome::NoKeysFile);
        return;
    }
    if (!labelSink->ready()) {
        qCDebug(lcProduction) << "Big printer settings empty";
        emit errorBox(tr("Ошибка"), tr("Не заданы настройки принтера для печати этикеток"));
        finish(Outcome::NoPrinter);
        return;
    }
    if (linkTakeover && linkTakeover()) {
        finish(Outcome::LinkTookOver);
        return;
    }
    if (port.isOpen())
        port.close();
    if (!openPort()) {
        emit errorBox(tr("Error"), tr("Can't open COM-port"));
        finish(Outcome::PortNotOpened);
        return;
    }
    // Nothing of an earlier device may reach this one: not a half answer, not
    // its DevEUI.
    answerBuffer.clear();
    currentDevEui.clear();
    currentMcuId.clear();
    deviceInfo.clear();
    answerTimer.stop();
    answerDeadline = QDeadlineTimer(QDeadlineTimer::Forever);

    send("start_test\n");
    expectedLines = 1;
    connectionTimer.start(timing.startRepeatMs);
    testState = WaitTestStarted;
    emit paneCleared();
}

void ProductionTestDialogue::startRepeatDue()
{
    if (connectionRetries > MaxStartRepeats) {
        connectionRetries = 0;
        connectionTimer.stop();
        port.close();
        emit errorBox(tr("Error"), tr("Device answer timeout"));
        finish(Outcome::AnswerTimeout);
        return;
    }
    ++connectionRetries;
    beginRun();
}

void ProductionTestDialogue::answerTimedOut()
{
    answerTimer.stop();
    port.close();
    answerDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
    emit errorBox(tr("Error"), tr("Device answer timeout"));
    finish(Outcome::AnswerTimeout);
}

void ProductionTestDialogue::readAvailable()
{
    answerBuffer += decodeWindows1251(port.readAll());
    qCDebug(lcProduction) << maskAppKeys(answerBuffer);
    if (answerBuffer.count(QLatin1Char('\n')) < expectedLines ||
        !answerBuffer.endsWith(QLatin1Char('\n'))) {
        qCDebug(lcProduction) << "Rows pars return";
        return;
    }
    answerTimer.stop();
    const ProductionTestState before = testState;
    const QString answer = answerBuffer;
    answerBuffer.clear();
    if (programsKeys(model))
        runKeyFlow(answer);
    else
        runPlainFlow(answer);
    // An answer that does not move the dialogue on (a progress line, a stray
    // text) leaves the time-out of the awaited one running to its end.
    if (testState == before && testState != Idle && !answerDeadline.isForever())
        answerTimer.start(int(answerDeadline.remainingTime()));
}

void ProductionTestDialogue::runPlainFlow(const QString& answer)
{
    if (testState == WaitTestStarted && answer.contains(QLatin1String("Test started"))) {
        expectedLines = 1;
        connectionTimer.stop();
        testState = WaitTestResult;
        show(answer);
        awaitAnswer(timing.plainSelfTestMs);
    }
    if (testState == WaitTestResult && answer.contains(QLatin1String("Test result"))) {
        if (answer.contains(QLatin1String("Test result: ok"))) {
            testState = WaitTimeSet;
            show(answer);
            send(
                QStringLiteral("set_time=%1\n").arg(QDateTime::currentSecsSinceEpoch()).toLatin1());
            expectedLines = 1;
            awaitAnswer(timing.shortStepMs);
            testPassed = true;
        } else {
            testState = WaitTestStopped;
            send("stop_test\n");
            expectedLines = 1;
            awaitAnswer(timing.shortStepMs);
            testPassed = false;
        }
    }
    if (testState == WaitTestResult && !answer.contains(QLatin1String("Test result"))) {
        show(answer);
        expectedLines = 1;
    }
    if (testState == WaitTimeSet && answer.contains(QLatin1String("Time set"))) {
        testState = WaitDeviceInfo;
        show(answer);
        qCDebug(lcProduction) << "Send dev info";
        send("dev_info\n");
        expectedLines = expectsOneLineDeviceInfo(model) ? 1 : 7;
        awaitAnswer(timing.deviceInfoMs);
    }
    if (testState == WaitDeviceInfo && answer.contains(QLatin1String("Device info")) &&
        answer.contains(QLatin1String("DevEui"))) {
        show(answer);
        deviceInfo = DeviceAnswers::deviceInformation(answer);
        qCDebug(lcProduction) << "devData" << maskAppKeys(deviceInfo);
        currentDevEui = DeviceAnswers::valueAfter(deviceInfo, QStringLiteral("DevEui:"));
        if (!DeviceAnswers::isEui(currentDevEui)) {
            // A label with an empty or shifted DevEUI would go out unnoticed.
            show(tr("WARNING: the device reported no valid DevEUI (\"%1\")\n").arg(currentDevEui) +
                 tr("Тестирование прервано\n"));
            abortRun();
            finish(Outcome::BadDeviceAnswer);
            return;
        }
        testState = WaitTestStopped;
        send("stop_test\n");
        expectedLines = 1;
        awaitAnswer(timing.shortStepMs);
    }
    if (testState == WaitTestStopped && answer.contains(QLatin1String("Test stopped"))) {
        show(answer);
        endRun();
        if (!testPassed) {
            finish(Outcome::TestFailed);
            return;
        }
        printLabels();
    }
}

void ProductionTestDialogue::runKeyFlow(const QString& answer)
{
    if (testState == WaitTestStarted && answer.contains(QLatin1String("Test started"))) {
        expectedLines = 1;
        connectionTimer.stop();
        testState = WaitTestResult;
        show(tr("Тестирование запущено УСПЕШНО\n"));
        awaitAnswer(timing.keySelfTestMs);
    } else if (testState == WaitTestResult && answer.contains(QLatin1String("Test result"))) {
        if (!answer.contains(QLatin1String("Test result: ok"))) {
            show(tr("При тестировании возникли ОШИБКИ. Обратитесь к разработчику\n"
                    "Тестирование прервано\n"));
            abortRun();
            finish(Outcome::TestFailed);
            return;
        }
        expectedLines = 1;
        testState = WaitMcuId;
        send("get_mcu_id\n");
        awaitAnswer(timing.keyStepMs);
    } else if (testState == WaitMcuId && answer.contains(QLatin1String("MCU ID"))) {
        programKeys(answer);
    } else if (testState == WaitDeviceInfoSet &&
               answer.contains(QLatin1String("Device info set"))) {
        if (!DeviceAnswers::keyWriteConfirmed(answer)) {
            show(tr("При программировании ключей возникли ОШИБКИ") + answer +
                 tr("Тестирование прервано\n") + recordStillAssigned());
            abortRun();
            finish(Outcome::KeyWriteFailed);
            return;
        }
        if (!confirmKeysWritten())
            return;
        expectedLines = 1;
        show(tr("Ключи запрограммированы УСПЕШНО\n"));
        testState = WaitTestStopped;
        send("stop_test\n");
        awaitAnswer(timing.keyStepMs);
    } else if (testState == WaitTestStopped && answer.contains(QLatin1String("Test stopped"))) {
        show(tr("Проверка завершена\n"));
        endRun();
        notePass();
    } else {
        show(answer);
    }
}

void ProductionTestDialogue::programKeys(const QString& answer)
{
    expectedLines = 1;
    testState = WaitDeviceInfoSet;
    show(answer);
    currentMcuId = DeviceAnswers::valueAfter(answer, QStringLiteral("MCU ID:")).toUpper();
    if (!DeviceAnswers::isEui(currentMcuId)) {
        // Without its identifier the device cannot be given keys it keeps on a retry.
        show(tr("WARNING: the device reported no valid MCU identifier\n") +
             tr("Тестирование прервано\n"));
        abortRun();
        finish(Outcome::BadDeviceAnswer);
        return;
    }

    // A ledger answers at once; the keys file is taken in turns with the other
    // stations, without holding the event loop while another station has it.
    if (keySource != nullptr) {
        sendKeys(keySource->take(currentMcuId));
        return;
    }
    withKeysFile([this](KeysFileTurn::Result result, const QString& holder) {
        KeyTaking taking;
        switch (result) {
        case KeysFileTurn::Held:
            taking = KeysFile(keysFilePath).takeHeld(currentMcuId);
            break;
        case KeysFileTurn::Cancelled:
            show(tr("The wait for the keys file was cancelled\n") + tr("Тестирование прервано\n"));
            abortRun();
            finish(Outcome::Cancelled);
            return;
        case KeysFileTurn::TimedOut:
            taking.status = KeyTaking::Locked;
            taking.detail = holder;
            break;
        case KeysFileTurn::NoLockFile:
            taking.status = KeyTaking::FileError;
            taking.detail = tr("its lock file cannot be made");
            break;
        }
        sendKeys(taking);
    });
}

void ProductionTestDialogue::sendKeys(const KeyTaking& taking)
{
    if (taking.status == KeyTaking::Reused)
        show(tr("ВНИМАНИЕ: Обнаружено повторное использование ранее проверенного устройства!\n"));
    if (!taking.found()) {
        show(keysProblem(taking));
        abortRun();
        finish(Outcome::KeysUnavailable);
        return;
    }
    currentDevEui = taking.keys.devEui;
    assignedLine = taking.line;
    const QString command = QStringLiteral("set_dev_info\nDevEui:%1\nAppEUI:%2\nAppKEY:%3\n")
                                .arg(taking.keys.devEui, taking.keys.appEui, taking.keys.appKey);
    send(command.toUtf8());
    show(command);
    // A device that never confirms the write must not hold the line for good.
    awaitAnswer(timing.keyStepMs);
}

// A device whose key write the ledger did not record is not labelled: run
// again, it gets the same record and the write is recorded then.
bool ProductionTestDialogue::confirmKeysWritten()
{
    QString error;
    if (keySource == nullptr || keySource->keysWritten(currentMcuId, currentDevEui, &error))
        return true;
    show(tr("WARNING: the key ledger did not record the key write: %1\n").arg(error) +
         tr("Тестирование прервано\n"));
    abortRun();
    finish(Outcome::KeysUnavailable);
    return false;
}

QString ProductionTestDialogue::keysProblem(const KeyTaking& taking) const
{
    const QString aborted = tr("Тестирование прервано\n");
    switch (taking.status) {
    case KeyTaking::Malformed:
        return tr("WARNING: the keys file's record on line %1 is not DevEUI, AppEUI and AppKey "
                  "in hexadecimal digits\n")
                   .arg(taking.line) +
               aborted;
    case KeyTaking::TooShort:
        return tr("WARNING: the keys file's record on line %1 is too short to be marked as used\n")
                   .arg(taking.line) +
               aborted;
    case KeyTaking::FileError:
        return tr("WARNING: the keys file cannot be read or written: %1\n").arg(taking.detail) +
               aborted;
    case KeyTaking::Locked:
        return tr("WARNING: the keys file is held by another station: %1\n").arg(taking.detail) +
               aborted;
    case KeyTaking::NoLedger:
        return tr("WARNING: the key ledger cannot be used: %1\n").arg(taking.detail) + aborted;
    default:
        return tr("ВНИМАНИЕ: ВСЕ КЛЮЧИ УЖЕ ИСПОЛЬЗОВАНЫ! Обратитесь к разработчику\n"
                  "Тестирование прервано\n");
    }
}

// The record stays marked, so that a retry of the device gets the same keys;
// only the operator knows that the device is scrapped and frees it.
QString ProductionTestDialogue::recordStillAssigned() const
{
    if (keySource != nullptr)
        return tr("The key ledger's record of DevEUI %1 stays assigned to the device %2; a retry "
                  "gets the same keys. If the device is scrapped, free the record with:\n"
                  "quelt-cli --ledger URL ledger release --mcu-id %2\n")
            .arg(currentDevEui, currentMcuId);
    return tr("The keys file's record on line %1 (DevEUI %2) stays assigned to the device %3; "
              "a retry gets the same keys. If the device is scrapped, free the record with:\n"
              "quelt-cli keys release --keys \"%4\" --mcu-id %3\n")
        .arg(assignedLine)
        .arg(currentDevEui, currentMcuId, keysFilePath);
}

// A device that passed keeps its keys: its record can no longer be freed.
void ProductionTestDialogue::notePass()
{
    // A ledger learnt of the pass with the confirmed key write.
    if (keySource != nullptr) {
        printLabels();
        return;
    }
    withKeysFile([this](KeysFileTurn::Result result, const QString& holder) {
        QString error = tr("the keys file is held by %1").arg(holder);
        if (result != KeysFileTurn::Held ||
            !KeysFile(keysFilePath).recordPassHeld(currentMcuId, &error))
            show(tr("WARNING: the pass of the device %1 could not be noted beside the keys "
                    "file: %2\n")
                     .arg(currentMcuId, error));
        printLabels();
    });
}

void ProductionTestDialogue::printLabels()
{
    qCDebug(lcProduction) << "TestDevEUI " << currentDevEui;
    QVector<LabelRequest> requests;
    if (programsKeys(model)) {
        requests = {
            {LabelRequest::Front, currentDevEui, currentDevEui, labelModel, FrontCopiesKeys}};
    } else {
        qCDebug(lcProduction) << "DeviceReginfo " << maskAppKeys(deviceInfo);
        requests = {
            {LabelRequest::Front, currentDevEui, currentDevEui, labelModel, FrontCopiesPlain},
            {LabelRequest::DeviceInfo, currentDevEui, deviceInfo, labelModel, 1}};
    }
    emit busy(Busy::Printing, QString());
    labelRequests = requests;
    labelSink->printAll(requests, [this](bool printed) { labelsMade(printed); });
}

void ProductionTestDialogue::labelsMade(bool printed)
{
    emit busy(Busy::No, QString());
    if (!printed) {
        finish(labelSink->unreadable() ? Outcome::LabelUnreadable : Outcome::LabelsNotPrinted);
        return;
    }
    if (labelScan == nullptr) {
        passWithLabels();
        return;
    }
    emit busy(Busy::ScanningLabel, currentDevEui);
    show(tr("Scan the label of DevEUI %1: its front label, or its device information label "
            "where the front carries no code.\n")
             .arg(currentDevEui));
    labelScan->start(currentDevEui, timing.labelScanMs);
}

// The ledger's record is labelled only once its labels are made (and matched).
void ProductionTestDialogue::passWithLabels()
{
    QString error;
    if (programsKeys(model) && keySource != nullptr &&
        !keySource->labelsPrinted(currentMcuId, currentDevEui, &error))
        show(tr("WARNING: the key ledger did not record the labels: %1\n").arg(error));
    finish(Outcome::Passed);
}

void ProductionTestDialogue::setLabelScan(LabelScanWait* wait)
{
    if (labelScan != nullptr)
        labelScan->disconnect(this);
    labelScan = wait;
    if (wait == nullptr)
        return;
    connect(wait, &LabelScanWait::finished, this,
            [this](LabelScanWait::Check check) { labelsScanned(int(check)); });
    connect(wait, &LabelScanWait::mismatch, this,
            [this](const QString& scanned, const QString& expected) {
                show(tr("MISMATCH: this label belongs to %1, not to the device %2. The label is "
                        "void: reprint the labels and scan again.\n")
                         .arg(scanned, expected));
                emit labelMismatch(scanned, expected);
            });
    connect(wait, &LabelScanWait::unknownScan, this, [this](const QString& text) {
        show(tr("The scanned code holds no DevEUI: \"%1\"\n").arg(text));
    });
}

void ProductionTestDialogue::labelsScanned(int check)
{
    emit busy(Busy::No, QString());
    checkWord = LabelScanWait::word(LabelScanWait::Check(check));
    if (LabelScanWait::Check(check) == LabelScanWait::Check::Matched) {
        show(tr("Label matched: DevEUI %1\n").arg(currentDevEui));
        passWithLabels();
        return;
    }
    show(tr("Labels not verified: no scan of the label of DevEUI %1 matched in time (%2).\n")
             .arg(currentDevEui, checkWord));
    finish(Outcome::LabelsNotVerified);
}

void ProductionTestDialogue::reprintLabels()
{
    if (labelScan == nullptr || !labelScan->waiting())
        return;
    labelSink->printAll(labelRequests, [this](bool printed) {
        if (printed)
            labelScan->restartTime(timing.labelScanMs);
        show(printed ? tr("The labels of DevEUI %1 were printed again: scan the new label.\n")
                           .arg(currentDevEui)
                     : tr("WARNING: the labels of DevEUI %1 could not be printed again.\n")
                           .arg(currentDevEui));
    });
}

void ProductionTestDialogue::send(const QByteArray& command)
{
    port.write(command);
}

void ProductionTestDialogue::awaitAnswer(int ms)
{
    answerDeadline = QDeadlineTimer(ms);
    answerTimer.start(ms);
}

void ProductionTestDialogue::show(const QString& text)
{
    emit paneText(maskAppKeys(text));
}

void ProductionTestDialogue::finish(Outcome outcome)
{
    emit finished(outcome);
}

// The run is over: the line is closed and nothing more is awaited.
void ProductionTestDialogue::endRun()
{
    testState = Idle;
    port.close();
    expectedLines = 0;
    answerTimer.stop();
    answerDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
}

// The device is told to stop before the line closes.
void ProductionTestDialogue::abortRun()
{
    testState = Idle;
    send("stop_test\n");
    port.waitForBytesWritten(timing.writeWaitMs);
    endRun();
}
