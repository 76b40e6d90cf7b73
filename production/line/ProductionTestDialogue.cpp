#include "production/line/ProductionTestDialogue.h"

#include "production/line/KeySource.h"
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

bool isMcuId(const QString& text)
{
    static const QRegularExpression mcuId(QStringLiteral("^[0-9A-F]{16}$"));
    return mcuId.match(text).hasMatch();
}

} // namespace

ProductionTestDialogue::ProductionTestDialogue(QIODevice& line, QTimer& answers,
                                               QTimer& startRepeats, LabelRequestSink& labels,
                                               QObject* parent)
    : QObject(parent), port(line), answerTimer(answers), connectionTimer(startRepeats),
      labelSink(&labels), openPort([this] { return port.open(QIODevice::ReadWrite); }),
      lockWaitMs(KeysFile::DefaultLockWaitMs)
{
    answerTimer.setSingleShot(true);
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
        deviceInfo = answer.mid(12);
        qCDebug(lcProduction) << "devData" << maskAppKeys(deviceInfo);
        currentDevEui = deviceInfo.section(QLatin1Char('\n'), 0, 0).mid(7);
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
        if (!answer.contains(QLatin1String("ok"))) {
            show(tr("При программировании ключей возникли ОШИБКИ") + answer +
                 tr("Тестирование прервано\n"));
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
        printLabels();
    } else {
        show(answer);
    }
}

void ProductionTestDialogue::programKeys(const QString& answer)
{
    expectedLines = 1;
    testState = WaitDeviceInfoSet;
    show(answer);
    currentMcuId = answer.mid(8, 16).toUpper();

    KeyTaking taking;
    if (isMcuId(currentMcuId))
        taking = takeKeys();
    if (taking.status == KeyTaking::Reused)
        show(tr("ВНИМАНИЕ: Обнаружено повторное использование ранее проверенного устройства!\n"));
    if (!taking.found() || !isMcuId(currentMcuId)) {
        show(keysProblem(taking));
        abortRun();
        finish(Outcome::KeysUnavailable);
        return;
    }
    currentDevEui = taking.keys.devEui;
    const QString command = QStringLiteral("set_dev_info\nDevEui:%1\nAppEUI:%2\nAppKEY:%3\n")
                                .arg(taking.keys.devEui, taking.keys.appEui, taking.keys.appKey);
    send(command.toUtf8());
    show(command);
    // A device that never confirms the write must not hold the line for good.
    awaitAnswer(timing.keyStepMs);
}

KeyTaking ProductionTestDialogue::takeKeys()
{
    if (keySource != nullptr)
        return keySource->take(currentMcuId);
    return KeysFileSource(keysFilePath, lockWaitMs).take(currentMcuId);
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
    if (!isMcuId(currentMcuId))
        return tr("WARNING: the device reported no valid MCU identifier\n") + aborted;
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

void ProductionTestDialogue::printLabels()
{
    const bool plain = !programsKeys(model);
    qCDebug(lcProduction) << "TestDevEUI " << currentDevEui;
    bool printed = true;
    if (plain) {
        qCDebug(lcProduction) << "DeviceReginfo " << maskAppKeys(deviceInfo);
        printed = labelSink->print({LabelRequest::Front, currentDevEui, currentDevEui, labelModel,
                                    FrontCopiesPlain, true}) &&
                  labelSink->print(
                      {LabelRequest::DeviceInfo, currentDevEui, deviceInfo, labelModel, 1, true});
    } else {
        printed = labelSink->print({LabelRequest::Front, currentDevEui, currentDevEui, labelModel,
                                    FrontCopiesKeys, false});
        QString error;
        if (printed && keySource != nullptr &&
            !keySource->labelsPrinted(currentMcuId, currentDevEui, &error))
            show(tr("WARNING: the key ledger did not record the labels: %1\n").arg(error));
    }
    finish(printed ? Outcome::Passed : Outcome::LabelsNotPrinted);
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
