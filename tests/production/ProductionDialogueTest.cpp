#include "tests/production/ProductionDialogueTest.h"

#include "production/line/KeySource.h"
#include "production/line/LabelScanWait.h"
#include "production/line/ProductionTestDialogue.h"
#include "production/line/TestPortOpening.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RecordingLabelSink.h"
#include "tools/devsim/TestFirmwareSimulator.h"

#include <QDateTime>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using Outcome = ProductionTestDialogue::Outcome;
Q_DECLARE_METATYPE(Outcome)

namespace {

const QString SimDevEui = QStringLiteral("70B3D5E75E001234");
const QString SimMcuId = QStringLiteral("0A1B2C3D4E5F6071"); // sent in lower case
const QString KeyDevEui = QStringLiteral("0080E1150000ABCD");
const QString KeyAppEui = QStringLiteral("ECECEFEBABABCCEE");
const QString KeyAppKey = QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C");
const QString Aborted = QStringLiteral("Тестирование прервано\n");
// After a failed key write: the record the device keeps (the keys file's path
// is put in place of %KEYS% by the test).
const QString StillAssigned =
    QStringLiteral("The keys file's record on line 1 (DevEUI 0080E1150000ABCD) stays assigned to "
                   "the device 0A1B2C3D4E5F6071; a retry gets the same keys. If the device is "
                   "scrapped, free the record with:\nquelt-cli keys release --keys \"%KEYS%\" "
                   "--mcu-id 0A1B2C3D4E5F6071\n");

QString masked(const QString& key)
{
    return QString(key.size() - 4, QLatin1Char('*')) + key.right(4);
}

QString colons(const QString& hex)
{
    QStringList bytes;
    for (int at = 0; at < hex.size(); at += 2)
        bytes.append(hex.mid(at, 2));
    return bytes.join(QLatin1Char(':'));
}

QString keyRecord(int number, const QString& devEui)
{
    return QStringLiteral("%1 | %2 | %3 | %4")
        .arg(number, 8, 10, QLatin1Char('0'))
        .arg(colons(devEui), colons(KeyAppEui), colons(KeyAppKey));
}

// Steps short enough for a test, long enough for a loaded machine.
ProductionTestTimings testTimings()
{
    ProductionTestTimings timings;
    timings.startRepeatMs = 2000;
    timings.plainSelfTestMs = 10000;
    timings.keySelfTestMs = 10000;
    timings.shortStepMs = 5000;
    timings.deviceInfoMs = 5000;
    timings.keyStepMs = 5000;
    return timings;
}

// One device on the line and one dialogue with it.
class DialogueRun
{
public:
    explicit DialogueRun(const QStringList& firmware, ProductionTestTimings timings = testTimings())
        : device(QStringList{QStringLiteral("--test-firmware"), QStringLiteral("--self-test-ms"),
                             QStringLiteral("600")} +
                 firmware),
          dialogue(port, answerTimer, connectionTimer, labels)
    {
        dialogue.connectInputs();
        dialogue.setTimings(timings);
        const QString path = device.slavePath();
        dialogue.setPortOpener([this, path] { return openTestPort(port, path); });
        QObject::connect(&dialogue, &ProductionTestDialogue::paneCleared, [this] { pane.clear(); });
        QObject::connect(&dialogue, &ProductionTestDialogue::paneText,
                         [this](const QString& text) { pane += text; });
        QObject::connect(&dialogue, &ProductionTestDialogue::errorBox,
                         [this](const QString& title, const QString& text) {
                             boxes.append(title + QStringLiteral(": ") + text);
                         });
        QObject::connect(&dialogue, &ProductionTestDialogue::finished,
                         [this](Outcome outcome) { outcomes.append(outcome); });
    }

    bool run(int timeoutMs = 30000)
    {
        outcomes.clear();
        dialogue.start();
        return QTest::qWaitFor([this] { return !outcomes.isEmpty(); }, timeoutMs);
    }

    // What the device was told, without the recording prefix.
    QStringList told()
    {
        QStringList lines;
        for (const QString& line : device.takeLines())
            lines.append(line.mid(3));
        return lines;
    }

    DevsimProcess device;
    QSerialPort port;
    QTimer answerTimer;
    QTimer connectionTimer;
    RecordingLabelSink labels;
    ProductionTestDialogue dialogue;
    QString pane;
    QStringList boxes;
    QList<Outcome> outcomes;
};

QString writeKeysFile(const QTemporaryDir& dir, const QStringList& lines)
{
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return path;
}

QString readText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(file.readAll());
}

} // namespace

void ProductionDialogueTest::initTestCase()
{
    qRegisterMetaType<Outcome>();
    QLoggingCategory::setFilterRules(QStringLiteral("quelt.production.debug=false"));
}

void ProductionDialogueTest::plainFlow_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("deviceInfo"); // after the heading line
    QTest::addColumn<int>("labelModel");

    QTest::newRow("TH-31: one line") << 23 << 45 << SimDevEui + QLatin1Char('\n') << 23;
    const QString sevenLines =
        SimDevEui + QStringLiteral("\nAppEui:ECECEFEBABABCCEE\nAppKey:%1\nModel:%2\n"
                                   "Firmware:test 0.5\nHardware:rev 3\n");
    QTest::newRow("PK-20: seven lines")
        << 1 << 45 << sevenLines.arg(SimDevEui + SimDevEui).arg(1) << 1;
    QTest::newRow("EMBX: the meter variant's labels")
        << 20 << 42 << sevenLines.arg(SimDevEui + SimDevEui).arg(20) << 42;
}

void ProductionDialogueTest::plainFlow()
{
    QFETCH(int, model);
    QFETCH(int, variant);
    QFETCH(QString, deviceInfo);
    QFETCH(int, labelModel);

    DialogueRun line({QStringLiteral("--model"), QString::number(model)});
    line.dialogue.setModel(EDeviceType(model), EDeviceType(variant));
    const qint64 started = QDateTime::currentSecsSinceEpoch();
    QVERIFY(line.run());
    QCOMPARE(line.outcomes, QList<Outcome>{Outcome::Passed});

    const QString info = QStringLiteral("DevEui:") + deviceInfo;
    QString shownInfo = info;
    shownInfo.replace(SimDevEui + SimDevEui, masked(SimDevEui + SimDevEui));
    // The answer that starts the test is also the self test's first progress line.
    QCOMPARE(line.pane,
             QStringLiteral("Test started\nTest started\nПроверка 1: ok\nПроверка 2: ok\n"
                            "Test result: ok\nTime set\nDevice info\n") +
                 shownInfo + QStringLiteral("Test stopped\n"));
    const QStringList told = line.told();
    QCOMPARE(told.size(), 4);
    QCOMPARE(told.at(0), QStringLiteral("start_test"));
    QVERIFY2(told.at(1).startsWith(QLatin1String("set_time ")), qPrintable(told.at(1)));
    const qint64 clock = told.at(1).mid(9).toLongLong();
    QVERIFY(clock >= started && clock <= QDateTime::currentSecsSinceEpoch());
    QCOMPARE(told.mid(2), (QStringList{QStringLiteral("dev_info"), QStringLiteral("stop_test")}));
    QCOMPARE(line.dialogue.devEui(), SimDevEui);
    QCOMPARE(line.dialogue.devInfoText(), info);

    QCOMPARE(line.labels.requests.size(), 2);
    const LabelRequest front = line.labels.requests.at(0);
    QCOMPARE(front.kind, LabelRequest::Front);
    QCOMPARE(front.devEui, SimDevEui);
    QCOMPARE(front.qrText, SimDevEui);
    QCOMPARE(int(front.model), labelModel);
    QCOMPARE(front.copies, 3);
    const LabelRequest infoLabel = line.labels.requests.at(1);
    QCOMPARE(infoLabel.kind, LabelRequest::DeviceInfo);
    QCOMPARE(infoLabel.qrText, info);
    QCOMPARE(int(infoLabel.model), labelModel);
    QCOMPARE(infoLabel.copies, 1);
    QVERIFY(!line.port.isOpen());
    QCOMPARE(line.dialogue.state(), Idle);
}

void ProductionDialogueTest::keyFlow_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("PK-20.RX") << 5;
    QTest::newRow("PK-20.ORBA") << 46;
}

void ProductionDialogueTest::keyFlow()
{
    QFETCH(int, model);
    QTemporaryDir dir;
    const QString used =
        keyRecord(1, QStringLiteral("0080E11500000001")) + QStringLiteral(" 1111222233334444");
    const QString path = writeKeysFile(
        dir, {used, keyRecord(2, KeyDevEui), keyRecord(3, QStringLiteral("0080E11500000003"))});
    DialogueRun line({QStringLiteral("--model"), QString::number(model)});
    line.dialogue.setModel(EDeviceType(model));
    line.dialogue.setKeysFilePath(path);
    QVERIFY(line.run());
    QCOMPARE(line.outcomes, QList<Outcome>{Outcome::Passed});

    QCOMPARE(line.pane,
             QStringLiteral("Тестирование запущено УСПЕШНО\nПроверка 1: ok\nПроверка 2: ok\n"
                            "MCU ID: 0a1b2c3d4e5f6071\n"
                            "set_dev_info\nDevEui:%1\nAppEUI:%2\nAppKEY:%3\n"
                            "Ключи запрограммированы УСПЕШНО\nПроверка завершена\n")
                 .arg(KeyDevEui, KeyAppEui, masked(KeyAppKey)));
    QCOMPARE(
        line.told(),
        (QStringList{QStringLiteral("start_test"), QStringLiteral("get_mcu_id"),
                     QStringLiteral("set_dev_info %1 %2 %3").arg(KeyDevEui, KeyAppEui, KeyAppKey),
                     QStringLiteral("stop_test")}));
    QCOMPARE(line.dialogue.mcuId(), SimMcuId);
    const QStringList marked{used, keyRecord(2, KeyDevEui) + QLatin1Char(' ') + SimMcuId,
                             keyRecord(3, QStringLiteral("0080E11500000003"))};
    QCOMPARE(readText(path), marked.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QCOMPARE(readText(path + QStringLiteral(".passed")), SimMcuId + QLatin1Char('\n'));

    QCOMPARE(line.labels.requests.size(), 1);
    const LabelRequest front = line.labels.requests.at(0);
    QCOMPARE(front.kind, LabelRequest::Front);
    QCOMPARE(front.devEui, KeyDevEui);
    QCOMPARE(int(front.model), model);
    QCOMPARE(front.copies, 2);
}

// A key source that hands out one key and cannot record its write, as a key
// ledger whose server went away during the run.
class UnrecordedKeySource : public KeySource
{
public:
    KeyTaking take(const QString&) override
    {
        KeyTaking taking;
        taking.status = KeyTaking::Taken;
        taking.keys = {KeyDevEui, KeyAppEui, KeyAppKey};
        return taking;
    }
    bool keysWritten(const QString&, const QString&, QString* error) override
    {
        *error = QStringLiteral("connection lost");
        return false;
    }
};

// A device whose key write its source did not record is stopped and not labelled.
void ProductionDialogueTest::keyWriteNotRecorded()
{
    UnrecordedKeySource keys;
    DialogueRun line({QStringLiteral("--model"), QStringLiteral("5")});
    line.dialogue.setModel(PK20_RX);
    line.dialogue.setKeySource(&keys);
    QVERIFY(line.run());
    QCOMPARE(line.outcomes, QList<Outcome>{Outcome::KeysUnavailable});
    QVERIFY2(
        line.pane.endsWith(QStringLiteral("WARNING: the key ledger did not record the key write: "
                                          "connection lost\n") +
                           Aborted),
        qPrintable(line.pane));
    QCOMPARE(line.told().last(), QStringLiteral("stop_test"));
    QVERIFY(line.labels.requests.isEmpty());
}

void ProductionDialogueTest::deviceSeenBefore()
{
    QTemporaryDir dir;
    const QString path = writeKeysFile(dir, {keyRecord(1, KeyDevEui) + QLatin1Char(' ') + SimMcuId,
                                             keyRecord(2, QStringLiteral("0080E11500000002"))});
    const QString before = readText(path);
    DialogueRun line({QStringLiteral("--model"), QStringLiteral("5")});
    line.dialogue.setModel(PK20_RX);
    line.dialogue.setKeysFilePath(path);
    QVERIFY(line.run());
    QCOMPARE(line.outcomes, QList<Outcome>{Outcome::Passed});
    QVERIFY(line.pane.contains(
        QStringLiteral("MCU ID: 0a1b2c3d4e5f6071\nВНИМАНИЕ: Обнаружено повторное "
                       "использование ранее проверенного устройства!\n"
                       "set_dev_info\nDevEui:") +
        KeyDevEui));
    QCOMPARE(line.dialogue.devEui(), KeyDevEui);
    QCOMPARE(readText(path), before);
}

void ProductionDialogueTest::runStopped_data()
{
    QTest::addColumn<QStringList>("firmware");
    QTest::addColumn<QStringList>("keysFile"); // empty: model 23 without keys
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("paneEnd");
    QTest::addColumn<QStringList>("told");

    const QStringList keys{keyRecord(1, KeyDevEui)};
    const QString started = QStringLiteral("start_test"), stopped = QStringLiteral("stop_test"),
                  mcu = QStringLiteral("get_mcu_id");
    QTest::newRow("plain: test failed")
        << QStringList{QStringLiteral("--model"), QStringLiteral("23"), QStringLiteral("--verdict"),
                       QStringLiteral("fail")}
        << QStringList() << int(Outcome::TestFailed)
        << QStringLiteral("Проверка 2: ok\nSelf-test failed: \"Test result: fail (radio)\"\n"
                          "Test stopped\n")
        << QStringList{started, stopped};
    QTest::newRow("keys: test failed")
        << QStringList{QStringLiteral("--model"), QStringLiteral("5"), QStringLiteral("--verdict"),
                       QStringLiteral("fail")}
        << keys << int(Outcome::TestFailed)
        << QStringLiteral("Проверка 2: ok\nSelf-test failed: \"Test result: fail (radio)\"\n"
                          "При тестировании возникли ОШИБКИ. Обратитесь к разработчику\n"
                          "Тестирование прервано\n")
        << QStringList{started, stopped};
    // Only the verdict line that reads exactly "Test result: ok" is a pass.
    for (const char* verdict : {"Test result: ok=2 failed=3 (radio, flash, rtc)",
                                "Test result: ok, radio weak", "Test result: okay"}) {
        const QString shown =
            QStringLiteral("Self-test failed: \"%1\"\n").arg(QLatin1String(verdict));
        QTest::addRow("plain: %s", verdict)
            << QStringList{QStringLiteral("--model"), QStringLiteral("23"),
                           QStringLiteral("--result-line"), QLatin1String(verdict)}
            << QStringList() << int(Outcome::TestFailed) << shown + QStringLiteral("Test stopped\n")
            << QStringList{started, stopped};
        QTest::addRow("keys: %s", verdict)
            << QStringList{QStringLiteral("--model"), QStringLiteral("5"),
                           QStringLiteral("--result-line"), QLatin1String(verdict)}
            << keys << int(Outcome::TestFailed)
            << shown + QStringLiteral("При тестировании возникли ОШИБКИ. Обратитесь к "
                                      "разработчику\nТестирование прервано\n")
            << QStringList{started, stopped};
    }
    QTest::newRow("key write failed")
        << QStringList{QStringLiteral("--model"), QStringLiteral("5"),
                       QStringLiteral("--key-write"), QStringLiteral("fail")}
        << keys << int(Outcome::KeyWriteFailed)
        << QStringLiteral("При программировании ключей возникли ОШИБКИDevice info set: error 3\n") +
               Aborted + StillAssigned
        << QStringList{started, mcu,
                       QStringLiteral("set_dev_info %1 %2 %3").arg(KeyDevEui, KeyAppEui, KeyAppKey),
                       stopped};
    // Only "ok" as the last and only word after the heading confirms the write.
    const QStringList unconfirmed[] = {
        {QStringLiteral("word holding ok"), QStringLiteral("Device info set: token lost")},
        {QStringLiteral("not ok"), QStringLiteral("Device info set: not ok")},
        {QStringLiteral("ok, then an error"), QStringLiteral("Device info set: ok broken")}};
    for (const QStringList& answer : unconfirmed) {
        QTest::newRow(qPrintable(QStringLiteral("key write: ") + answer.at(0)))
            << QStringList{QStringLiteral("--model"), QStringLiteral("5"),
                           QStringLiteral("--key-answer"), answer.at(1)}
            << keys << int(Outcome::KeyWriteFailed)
            << answer.at(1) + QLatin1Char('\n') + Aborted + StillAssigned
            << QStringList{
                   started, mcu,
                   QStringLiteral("set_dev_info %1 %2 %3").arg(KeyDevEui, KeyAppEui, KeyAppKey),
                   stopped};
    }
    QTest::newRow("MCU identifier too short")
        << QStringList{QStringLiteral("--model"), QStringLiteral("5"), QStringLiteral("--mcu-id"),
                       QStringLiteral("0A1B2C3D4E5F607")}
        << keys << int(Outcome::BadDeviceAnswer)
        << QStringLiteral("WARNING: the device reported no valid MCU identifier\n") + Aborted
        << QStringList{started, mcu, stopped};
    QTest::newRow("keys exhausted")
        << QStringList{QStringLiteral("--model"), QStringLiteral("46")}
        << QStringList{keys.first() + QStringLiteral(" 1111222233334444")}
        << int(Outcome::KeysUnavailable)
        << QStringLiteral("ВНИМАНИЕ: ВСЕ КЛЮЧИ УЖЕ ИСПОЛЬЗОВАНЫ! Обратитесь к разработчику\n") +
               Aborted
        << QStringList{started, mcu, stopped};
    // A line that is no record stops the run before the device hears anything,
    // wherever it is in the file.
    QTest::newRow("malformed record")
        << QStringList{QStringLiteral("--model"), QStringLiteral("5")}
        << QStringList{QString(), QStringLiteral("00000001 | 0080E115 | nonsense")}
        << int(Outcome::KeysUnavailable)
        << QStringLiteral("WARNING: the keys file's record on line 2 is not DevEUI, AppEUI and "
                          "AppKey in hexadecimal digits\n") +
               Aborted
        << QStringList();
    QTest::newRow("malformed record after the one due")
        << QStringList{QStringLiteral("--model"), QStringLiteral("5")}
        << QStringList{keys.first(), keys.first() + QStringLiteral(" 12345678")}
        << int(Outcome::KeysUnavailable)
        << QStringLiteral("WARNING: the keys file's record on line 2 is not DevEUI, AppEUI and "
                          "AppKey in hexadecimal digits\n") +
               Aborted
        << QStringList();
    QTest::newRow("keys file gone")
        << QStringList{QStringLiteral("--model"), QStringLiteral("5")}
        << QStringList{QStringLiteral("<missing>")} << int(Outcome::KeysUnavailable)
        << QStringLiteral("\n") + Aborted << QStringList{started, mcu, stopped};
}

void ProductionDialogueTest::runStopped()
{
    QFETCH(QStringList, firmware);
    QFETCH(QStringList, keysFile);
    QFETCH(int, outcome);
    QFETCH(QString, paneEnd);
    QFETCH(QStringList, told);

    QTemporaryDir dir;
    paneEnd.replace(QLatin1String("%KEYS%"), dir.filePath(QStringLiteral("keys.txt")));
    DialogueRun line(firmware);
    line.dialogue.setModel(EDeviceType(firmware.at(1).toInt()));
    if (keysFile == QStringList{QStringLiteral("<missing>")})
        line.dialogue.setKeysFilePath(dir.filePath(QStringLiteral("gone.txt")));
    else if (!keysFile.isEmpty())
        line.dialogue.setKeysFilePath(writeKeysFile(dir, keysFile));
    QVERIFY(line.run());
    QCOMPARE(line.outcomes, QList<Outcome>{Outcome(outcome)});
    QVERIFY2(line.pane.endsWith(paneEnd), qPrintable(line.pane));
    QTest::qWait(300); // the device's last record
    QCOMPARE(line.told(), told);
    QVERIFY(line.labels.requests.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("keys.txt.passed"))));
    QVERIFY(!line.port.isOpen());
    QCOMPARE(line.dialogue.state(), Idle);
}

void ProductionDialogueTest::deviceInfoLaidOut_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("devEui"); // what the device reports
    QTest::addColumn<bool>("accepted");

    QTest::newRow("CR LF line ends") << "crlf" << SimDevEui << true;
    QTest::newRow("blanks after labels and at line ends") << "blanks" << SimDevEui << true;
    QTest::newRow("15 digits") << "plain" << SimDevEui.left(15) << false;
    QTest::newRow("17 digits, CR LF") << "crlf" << SimDevEui + QLatin1Char('5') << false;
    QTest::newRow("not hexadecimal") << "blanks" << QStringLiteral("70B3D5E75E00123G") << false;
    QTest::newRow("empty") << "plain" << QString() << false;
}

// The DevEUI is the value after its label, whatever the line ends and blanks;
// one that is not 16 hexadecimal digits stops the run before any label.
void ProductionDialogueTest::deviceInfoLaidOut()
{
    QFETCH(QString, layout);
    QFETCH(QString, devEui);
    QFETCH(bool, accepted);

    DialogueRun line({QStringLiteral("--model"), QStringLiteral("1"),
                      QStringLiteral("--info-layout"), layout, QStringLiteral("--dev-eui"),
                      devEui});
    line.dialogue.setModel(PK20);
    QVERIFY(line.run());
    QTest::qWait(300); // the device's last record
    QCOMPARE(line.told().constLast(), QStringLiteral("stop_test"));
    QVERIFY(!line.port.isOpen());
    if (!accepted) {
        QCOMPARE(line.outcomes, QList<Outcome>{Outcome::BadDeviceAnswer});
        QVERIFY2(line.pane.endsWith(
                     QStringLiteral("WARNING: the device reported no valid DevEUI (\"%1\")\n")
                         .arg(devEui) +
                     Aborted),
                 qPrintable(line.pane));
        QVERIFY(line.labels.requests.isEmpty());
        return;
    }
    QCOMPARE(line.outcomes, QList<Outcome>{Outcome::Passed});
    QCOMPARE(line.dialogue.devEui(), SimDevEui);
    const QString info = line.dialogue.devInfoText();
    QVERIFY2(!info.contains(QLatin1Char('\r')), qPrintable(info));
    QCOMPARE(info.count(QLatin1Char('\n')), 6);
    QCOMPARE(line.labels.requests.size(), 2);
    QCOMPARE(line.labels.requests.at(0).devEui, SimDevEui);
    QCOMPARE(line.labels.requests.at(1).qrText, info);
}

void ProductionDialogueTest::noAnswerToStart()
{
    ProductionTestTimings timings = testTimings();
    timings.startRepeatMs = 100;
    DialogueRun line({QStringLiteral("--quiet-at"), QStringLiteral("start")}, timings);
    QVERIFY(line.run());
    QCOMPARE(line.outcomes, QList<Outcome>{Outcome::AnswerTimeout});
    QCOMPARE(line.boxes, QStringList{QStringLiteral("Error: Device answer timeout")});
    QTest::qWait(300);
    // The first command and six repeats.
    QStringList starts;
    for (int command = 0; command < 7; ++command)
        starts.append(QStringLiteral("start_test"));
    QCOMPARE(line.told(), starts);
    QVERIFY(!line.port.isOpen());

    // The next run has its repeats again.
    QVERIFY(line.run());
    QTest::qWait(300);
    QCOMPARE(line.told().size(), 7);
}

void ProductionDialogueTest::answerTimeout_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("state"); // where the dialogue was left
    // Progress lines come, the verdict does not: the time-out still ends the wait.
    QTest::newRow("self test") << 23 << "result" << int(WaitTestResult);
    QTest::newRow("clock") << 23 << "time" << int(WaitTimeSet);
    QTest::newRow("device information") << 1 << "devinfo" << int(WaitDeviceInfo);
    QTest::newRow("plain stop") << 1 << "stop" << int(WaitTestStopped);
    QTest::newRow("MCU identifier") << 5 << "mcuid" << int(WaitMcuId);
    QTest::newRow("key write") << 5 << "keys" << int(WaitDeviceInfoSet);
}

void ProductionDialogueTest::answerTimeout()
{
    QFETCH(int, model);
    QFETCH(QString, step);
    QFETCH(int, state);
    ProductionTestTimings timings = testTimings();
    timings.plainSelfTestMs = timings.keySelfTestMs = 3000;
    timings.shortStepMs = timings.deviceInfoMs = timings.keyStepMs = 1500;
    QTemporaryDir dir;
    DialogueRun line(
        {QStringLiteral("--model"), QString::number(model), QStringLiteral("--quiet-at"), step},
        timings);
    line.dialogue.setModel(EDeviceType(model));
    line.dialogue.setKeysFilePath(writeKeysFile(dir, {keyRecord(1, KeyDevEui)}));
    QVERIFY(line.run());
    QCOMPARE(line.outcomes, QList<Outcome>{Outcome::AnswerTimeout});
    QCOMPARE(line.boxes, QStringList{QStringLiteral("Error: Device answer timeout")});
    QCOMPARE(int(line.dialogue.state()), state);
    QVERIFY(!line.port.isOpen());
    QVERIFY(line.labels.requests.isEmpty());
}

void ProductionDialogueTest::startRefused_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("printer");
    QTest::addColumn<bool>("portExists");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("key model without keys file")
        << 5 << true << true << int(Outcome::NoKeysFile)
        << QStringLiteral("Warning: empty file with key info! Skip") << QStringList();
    QTest::newRow("no printer") << 1 << false << true << int(Outcome::NoPrinter) << QString()
                                << QStringList{QStringLiteral(
                                       "Ошибка: Не заданы настройки принтера для печати этикеток")};
    QTest::newRow("port cannot be opened")
        << 1 << true << false << int(Outcome::PortNotOpened) << QString()
        << QStringList{QStringLiteral("Error: Can't open COM-port")};
}

void ProductionDialogueTest::startRefused()
{
    QFETCH(int, model);
    QFETCH(bool, printer);
    QFETCH(bool, portExists);
    QFETCH(int, outcome);
    QFETCH(QString, pane);
    QFETCH(QStringList, boxes);

    DialogueRun line({});
    line.labels.isReady = printer;
    line.dialogue.setModel(EDeviceType(model));
    if (!portExists)
        line.dialogue.setPortOpener(
            [&line] { return openTestPort(line.port, QStringLiteral("/dev/quelt-no-such-port")); });
    QVERIFY(line.run(2000));
    QCOMPARE(line.outcomes, QList<Outcome>{Outcome(outcome)});
    QCOMPARE(line.pane, pane);
    QCOMPARE(line.boxes, boxes);
    QVERIFY(!line.port.isOpen());
    QTest::qWait(200);
    QVERIFY(line.told().isEmpty());
}

void ProductionDialogueTest::labelsNotMade_data()
{
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<int>("outcome");
    QTest::newRow("refused by the printer") << false << int(Outcome::LabelsNotPrinted);
    QTest::newRow("unreadable") << true << int(Outcome::LabelUnreadable);
}

void ProductionDialogueTest::labelsNotMade()
{
    QFETCH(bool, unreadable);
    QFETCH(int, outcome);
    DialogueRun line({QStringLiteral("--model"), QStringLiteral("23")});
    line.labels.printSucceeds = false;
    line.labels.labelUnreadable = unreadable;
    line.dialogue.setModel(TH31);
    QVERIFY(line.run());
    QCOMPARE(line.outcomes, QList<Outcome>{Outcome(outcome)});
}

// After the labels print the run waits for the label to be scanned back: each
// row's scans are fed in turn once the wait begins; a mismatch is reported,
// voids the label and offers a reprint, and only a matching scan passes.
void ProductionDialogueTest::labelScanBack_data()
{
    QTest::addColumn<QStringList>("scans");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("check");
    QTest::addColumn<int>("mismatches");
    const QString other = QStringLiteral("LW:D0:ECECEFEBABABCCEE:0080E1150000ABCD:00000000");
    QTest::newRow("matched, the QR code's text")
        << QStringList{"70B3D5E75E001234"} << int(Outcome::Passed) << "matched" << 0;
    QTest::newRow("matched, lower case from a keyboard")
        << QStringList{"70b3d5e75e001234"} << int(Outcome::Passed) << "matched" << 0;
    QTest::newRow("mismatched, then rescanned right")
        << QStringList{other, "70B3D5E75E001234"} << int(Outcome::Passed) << "matched" << 1;
    QTest::newRow("a code without a DevEUI, then right")
        << QStringList{"HELLO", "70B3D5E75E001234"} << int(Outcome::Passed) << "matched" << 0;
    QTest::newRow("mismatched, not rescanned")
        << QStringList{other} << int(Outcome::LabelsNotVerified) << "mismatched" << 1;
    QTest::newRow("not scanned") << QStringList{} << int(Outcome::LabelsNotVerified)
                                 << "not scanned" << 0;
}

void ProductionDialogueTest::labelScanBack()
{
    QFETCH(QStringList, scans);
    QFETCH(int, outcome);
    QFETCH(QString, check);
    QFETCH(int, mismatches);
    ProductionTestTimings timings = testTimings();
    timings.labelScanMs = 1500;
    DialogueRun line({QStringLiteral("--model"), QStringLiteral("23")}, timings);
    LabelScanWait wait;
    line.dialogue.setLabelScan(&wait);
    line.dialogue.setModel(TH31);
    QStringList mismatched;
    QObject::connect(&line.dialogue, &ProductionTestDialogue::labelMismatch,
                     [&](const QString& scanned, const QString& devEui) {
                         mismatched << scanned + QLatin1Char('/') + devEui;
                         line.dialogue.reprintLabels();
                     });
    QObject::connect(&line.dialogue, &ProductionTestDialogue::busy,
                     [&](ProductionTestDialogue::Busy state, const QString&) {
                         if (state != ProductionTestDialogue::Busy::ScanningLabel)
                             return;
                         for (const QString& scan : scans)
                             QTimer::singleShot(50, &wait, [&wait, scan] { wait.scanned(scan); });
                     });
    QVERIFY(line.run());
    QCOMPARE(line.outcomes, QList<Outcome>{Outcome(outcome)});
    QCOMPARE(line.dialogue.labelCheck(), check);
    QCOMPARE(mismatched.size(), mismatches);
    if (mismatches > 0) {
        QCOMPARE(mismatched.first(), QStringLiteral("0080E1150000ABCD/70B3D5E75E001234"));
        QVERIFY2(line.pane.contains(QLatin1String("this label belongs to 0080E1150000ABCD")),
                 qPrintable(line.pane));
    }
    // The front labels and the device information label, and again for each reprint.
    QCOMPARE(line.labels.requests.size(), 2 * (1 + mismatches));
}

namespace {

// A key ledger in memory: one record, and what it was told.
class RecordingKeySource : public KeySource
{
public:
    KeyTaking take(const QString&) override
    {
        KeyTaking taking;
        taking.status = KeyTaking::Taken;
        taking.keys = {QStringLiteral("0080E1150000ABCD"), QStringLiteral("ECECEFEBABABCCEE"),
                       QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C")};
        taking.line = 1;
        return taking;
    }
    bool labelsPrinted(const QString&, const QString& devEui, QString*) override
    {
        labelled << devEui;
        return true;
    }
    QStringList labelled;
};

} // namespace

// With scan back, a ledger's record becomes labelled only once its label matched.
void ProductionDialogueTest::ledgerLabelledOnlyAfterMatch_data()
{
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QStringList>("labelled");
    QTest::newRow("matched") << "0080E1150000ABCD" << QStringList{"0080E1150000ABCD"};
    QTest::newRow("mismatched") << "70B3D5E75E001234" << QStringList{};
}

void ProductionDialogueTest::ledgerLabelledOnlyAfterMatch()
{
    QFETCH(QString, scan);
    QFETCH(QStringList, labelled);
    ProductionTestTimings timings = testTimings();
    timings.labelScanMs = 1000;
    DialogueRun line({QStringLiteral("--model"), QStringLiteral("5")}, timings);
    RecordingKeySource ledger;
    LabelScanWait wait;
    line.dialogue.setKeySource(&ledger);
    line.dialogue.setLabelScan(&wait);
    line.dialogue.setModel(PK20_RX);
    QObject::connect(&line.dialogue, &ProductionTestDialogue::busy,
                     [&](ProductionTestDialogue::Busy state, const QString&) {
                         if (state == ProductionTestDialogue::Busy::ScanningLabel) {
                             QCOMPARE(ledger.labelled, QStringList{});
                             QTimer::singleShot(50, &wait, [&wait, scan] { wait.scanned(scan); });
                         }
                     });
    QVERIFY(line.run());
    QCOMPARE(ledger.labelled, labelled);
    QCOMPARE(line.outcomes.value(0),
             labelled.isEmpty() ? Outcome::LabelsNotVerified : Outcome::Passed);
}

// Only the last piece of an answer ends with a line end, so the dialogue sees
// every answer incomplete first and must wait for the rest.
void ProductionDialogueTest::answersArriveInPieces()
{
    const QList<QByteArray> pieces =
        TestFirmwareSimulator::pieces("Device info\nDevEui:70B3D5E75E001234\n");
    QCOMPARE(pieces, (QList<QByteArray>{"Device", " info\nDevEui:70B3D", "5E75E001234\n"}));
}

// A half line stays in the buffer until the rest of the answer comes.
void ProductionDialogueTest::halfAnswerWaits()
{
    PtyPeer device;
    QSerialPort port;
    QTimer answerTimer, connectionTimer;
    RecordingLabelSink labels;
    ProductionTestDialogue dialogue(port, answerTimer, connectionTimer, labels);
    dialogue.connectInputs();
    dialogue.setTimings(testTimings());
    dialogue.setModel(TH31);
    dialogue.setPortOpener([&] { return openTestPort(port, device.slavePath()); });
    QString pane;
    QObject::connect(&dialogue, &ProductionTestDialogue::paneText,
                     [&](const QString& text) { pane += text; });
    dialogue.start();

    device.send("Test sta");
    QTest::qWait(300);
    QCOMPARE(dialogue.state(), WaitTestStarted);
    QVERIFY(pane.isEmpty());
    device.send("rted\n\xcf\xf0\xee\xe2\xe5\xf0\xea\xe0"); // "Проверка" in Windows-1251
    QTest::qWait(300);
    QCOMPARE(dialogue.state(), WaitTestStarted);
    device.send(" 1\n");
    QVERIFY(QTest::qWaitFor([&] { return dialogue.state() == WaitTestResult; }, 5000));
    QCOMPARE(pane, QStringLiteral("Test started\nПроверка 1\nTest started\nПроверка 1\n"));
}
