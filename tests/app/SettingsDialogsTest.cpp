#include "tests/app/SettingsDialogsTest.h"

#include "link/core/DeviceExchanger.h"
#include "link/core/PacketFormat.h"
#include "params/core/ParameterIds.h"
#include "params/core/StoredParameter.h"
#include "tests/app/ConnectedWindow.h"
#include "tests/app/RecordingNotifier.h"
#include "tests/app/WindowValues.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QtEndian>
#include <QtTest>

namespace {

const char* const KeyEdits[] = {"AppEUIEdit", "AppKeyEdit", "AppSKeyEdit", "NwkSKeyEdit",
                                "DevAddrEdit"};

// The plan's frequency fields in the order of their places in setting 2.
const char* const PlanEdits[] = {"JoinFreq1",     "JoinFreq2",     "JoinFreq3",     "ChannelFreq4",
                                 "ChannelFreq5",  "ChannelFreq6",  "ChannelFreq7",  "ChannelFreq8",
                                 "ChannelFreq9",  "ChannelFreq10", "ChannelFreq11", "ChannelFreq12",
                                 "ChannelFreq13", "ChannelFreq14", "ChannelFreq15", "ChannelFreq16",
                                 "RX2Freq"};

struct DialogRun
{
    bool opened = false;
    int result = -1;
    bool stillOpen = false; // the dialog was still shown when the act ended
};

// Presses the window's button and acts in the dialog it opens, as the user would.
DialogRun openDialog(MainWindow& window, const char* button,
                     const std::function<void(QDialog&)>& act)
{
    DialogRun run;
    window.SetDialogRunner([&run, &act](QDialog& dialog) {
        run.opened = true;
        // Shown as far as the widgets know, but without a platform window.
        dialog.setAttribute(Qt::WA_DontShowOnScreen);
        dialog.show();
        act(dialog);
        run.stillOpen = dialog.isVisible();
        run.result = dialog.result();
        return run.result;
    });
    auto* pressed = window.findChild<QAbstractButton*>(QLatin1String(button));
    pressed->setEnabled(true); // the plan button waits for the "Custom" plan otherwise
    pressed->click();
    return run;
}

QLineEdit* edit(QDialog& dialog, const char* name)
{
    auto* found = dialog.findChild<QLineEdit*>(QLatin1String(name));
    if (found == nullptr)
        qFatal("no %s in the dialog", name);
    return found;
}

QComboBox* datarateBox(QDialog& dialog)
{
    return dialog.findChild<QComboBox*>(QStringLiteral("RX2Datarate"));
}

void setStored(DeviceValues& values, uint16_t id, const QByteArray& hex)
{
    QVERIFY(StoredParameter::store(values, id, QByteArray::fromHex(hex)));
}

QByteArray storedHex(const DeviceValues& values, uint16_t id)
{
    return StoredParameter::bytes(values, id).toHex();
}

QByteArray planBytes(const QList<uint>& frequencies, uint8_t datarate)
{
    QByteArray bytes;
    for (uint hz : frequencies)
        PacketFormat::appendLe32(bytes, hz);
    bytes.append(char(datarate));
    return bytes;
}

QList<uint> zeroFrequencies()
{
    return QVector<uint>(17, 0).toList();
}

QStringList emptyFields()
{
    return QVector<QString>(17).toList();
}

QList<uint> distinctFrequencies()
{
    QList<uint> frequencies;
    for (uint place = 0; place < 17; ++place)
        frequencies.append(864100000 + place * 200000);
    return frequencies;
}

QStringList texts(const QList<uint>& numbers)
{
    QStringList result;
    for (uint number : numbers)
        result.append(QString::number(number));
    return result;
}

QStringList capturedLog;

void captureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedLog.append(message);
}

} // namespace

// The window writes every setting's default when it starts; the dialogs then
// find these values.
void SettingsDialogsTest::init()
{
    notifier = std::make_shared<RecordingNotifier>();
    window = std::make_unique<MainWindow>(notifier);
    window->findChild<QComboBox*>(QStringLiteral("AppLanguage"))->setCurrentText("English");
    setStored(windowValues(*window), ParamId::AppEui, QByteArray(16, '1'));
    setStored(windowValues(*window), ParamId::AppKey, QByteArray(32, '2'));
    setStored(windowValues(*window), ParamId::NwkSKey, QByteArray(32, '3'));
    setStored(windowValues(*window), ParamId::AppSKey, QByteArray(32, '4'));
    setStored(windowValues(*window), ParamId::DevAddr, "55555555");
    QVERIFY(StoredParameter::store(windowValues(*window), ParamId::CustomFrequencyPlan,
                                   planBytes(distinctFrequencies(), 2)));
}

void SettingsDialogsTest::cleanup()
{
    window.reset();
}

void SettingsDialogsTest::keysShown_data()
{
    QTest::addColumn<QByteArrayList>("stored"); // AppEUI, AppKey, AppSKey, NwkSKey, DevAddr
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("all zero") << QByteArrayList{QByteArray(16, '0'), QByteArray(32, '0'),
                                                QByteArray(32, '0'), QByteArray(32, '0'),
                                                "00000000"}
                              << QStringList{QString(16, '0'), QString(32, '0'), QString(32, '0'),
                                             QString(32, '0'), "00000000"};
    QTest::newRow("keys in stored order, upper case")
        << QByteArrayList{"70b3d57ed0001234", "000102030405060708090a0b0c0d0e0f",
                          "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf", "f0e1d2c3b4a5968778695a4b3c2d1e0f",
                          "78563412"}
        << QStringList{"70B3D57ED0001234", "000102030405060708090A0B0C0D0E0F",
                       "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF", "F0E1D2C3B4A5968778695A4B3C2D1E0F",
                       "12345678"};
    QTest::newRow("DevAddr with leading zeros")
        << QByteArrayList{QByteArray(16, '0'), QByteArray(32, '0'), QByteArray(32, '0'),
                          QByteArray(32, '0'), "2b1a0000"}
        << QStringList{QString(16, '0'), QString(32, '0'), QString(32, '0'), QString(32, '0'),
                       "00001A2B"};
}

void SettingsDialogsTest::keysShown()
{
    QFETCH(QByteArrayList, stored);
    QFETCH(QStringList, shown);
    const uint16_t ids[] = {ParamId::AppEui, ParamId::AppKey, ParamId::AppSKey, ParamId::NwkSKey,
                            ParamId::DevAddr};
    for (int field = 0; field < 5; ++field)
        setStored(windowValues(*window), ids[field], stored.at(field));

    QStringList texts;
    const DialogRun run = openDialog(*window, "EditKeysBtn", [&texts](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QString("LoRaWAN keys settings"));
        QVERIFY(dialog.parentWidget() == nullptr);
        for (const char* name : KeyEdits)
            texts.append(edit(dialog, name)->text());
    });
    QVERIFY(run.opened);
    QCOMPARE(texts, shown);
}

void SettingsDialogsTest::keysApplied_data()
{
    QTest::addColumn<QStringList>("typed"); // AppEUI, AppKey, AppSKey, NwkSKey, DevAddr
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QByteArrayList>("stored"); // AppEUI, AppKey, AppSKey, NwkSKey, DevAddr
    QTest::addColumn<bool>("accepted");

    const QString appEui = "70B3D57ED0001234";
    const QString appKey = "000102030405060708090A0B0C0D0E0F";
    const QString appSKey = "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF";
    const QString nwkSKey = "F0E1D2C3B4A5968778695A4B3C2D1E0F";
    const QByteArrayList storedKeys = {appEui.toLatin1().toLower(), appKey.toLatin1().toLower(),
                                       appSKey.toLatin1().toLower(), nwkSKey.toLatin1().toLower()};
    const QByteArrayList before = {QByteArray(16, '1'), QByteArray(32, '2'), QByteArray(32, '4'),
                                   QByteArray(32, '3'), "55555555"};
    const auto with = [](QByteArrayList list, int field, const QByteArray& value) {
        list[field] = value;
        return list;
    };

    QTest::newRow("all valid") << QStringList{appEui, appKey, appSKey, nwkSKey, "1A2B"}
                               << QStringList{} << storedKeys + QByteArrayList{"2b1a0000"} << true;
    QTest::newRow("AppKey of 30 digits, the others stored")
        << QStringList{appEui, appKey.left(30), appSKey, nwkSKey, "1A2B"}
        << QStringList{"Error in AppKey lenght"}
        << with(storedKeys + QByteArrayList{"2b1a0000"}, 1, before.at(1)) << false;
    QTest::newRow("empty DevAddr, the keys stored")
        << QStringList{appEui, appKey, appSKey, nwkSKey, ""} << QStringList{"Error in DevAddr"}
        << storedKeys + QByteArrayList{before.at(4)} << false;
    QTest::newRow("AppEUI one digit short is not read with a leading zero")
        << QStringList{appEui.left(15), appKey, appSKey, nwkSKey, "1A2B"}
        << QStringList{"Error in AppEUI lenght"}
        << with(storedKeys + QByteArrayList{"2b1a0000"}, 0, before.at(0)) << false;
    QTest::newRow("every field wrong, reported in order")
        << QStringList{"70", "", appSKey.left(31), nwkSKey.left(2), "100000000"}
        << QStringList{"Error in AppEUI lenght", "Error in AppKey lenght",
                       "Error in AppSKey lenght", "Error in NwkSKey lenght", "Error in DevAddr"}
        << before << false;
    QTest::newRow("DevAddr of 32 digits with leading zeros")
        << QStringList{appEui, appKey, appSKey, nwkSKey, QString(28, '0') + "1A2B"} << QStringList{}
        << storedKeys + QByteArrayList{"2b1a0000"} << true;
    QTest::newRow("largest DevAddr")
        << QStringList{appEui, appKey, appSKey, nwkSKey, "FFFFFFFF"} << QStringList{}
        << storedKeys + QByteArrayList{"ffffffff"} << true;
}

void SettingsDialogsTest::keysApplied()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, errors);
    QFETCH(QByteArrayList, stored);
    QFETCH(bool, accepted);

    const DialogRun run = openDialog(*window, "EditKeysBtn", [&typed](QDialog& dialog) {
        for (int field = 0; field < 5; ++field)
            edit(dialog, KeyEdits[field])->setText(typed.at(field));
        dialog.findChild<QAbstractButton*>(QStringLiteral("ApplyKeys"))->click();
    });
    QCOMPARE(run.stillOpen, !accepted);
    QCOMPARE(run.result, accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));

    QStringList shown;
    for (const RecordingNotifier::Message& message : notifier->messages) {
        shown.append(message.text);
        QCOMPARE(message.title, QString("Error"));
        QCOMPARE(int(message.icon), int(QMessageBox::Critical));
        QVERIFY(message.modal);
    }
    QCOMPARE(shown, errors);
    QCOMPARE((QByteArrayList{storedHex(windowValues(*window), ParamId::AppEui),
                             storedHex(windowValues(*window), ParamId::AppKey),
                             storedHex(windowValues(*window), ParamId::AppSKey),
                             storedHex(windowValues(*window), ParamId::NwkSKey),
                             storedHex(windowValues(*window), ParamId::DevAddr)}),
             stored);
}

void SettingsDialogsTest::keyFieldsTakeUpperCaseHexOnly_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("lower case refused") << QByteArray("AppEUIEdit") << "70b3D5e"
                                        << "703D5";
    QTest::newRow("at most 32 digits")
        << QByteArray("AppKeyEdit") << QString(34, 'F') << QString(32, 'F');
    QTest::newRow("no spaces or signs") << QByteArray("DevAddrEdit") << "1A 2B-"
                                        << "1A2B";
}

void SettingsDialogsTest::keyFieldsTakeUpperCaseHexOnly()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QString text;
    openDialog(*window, "EditKeysBtn", [&](QDialog& dialog) {
        QLineEdit* line = edit(dialog, field.constData());
        line->clear();
        QTest::keyClicks(line, typed);
        text = line->text();
    });
    QCOMPARE(text, kept);
}

void SettingsDialogsTest::keysCancelled()
{
    const DialogRun run = openDialog(*window, "EditKeysBtn", [](QDialog& dialog) {
        edit(dialog, "AppEUIEdit")->setText("70B3D57ED0001234");
        edit(dialog, "DevAddrEdit")->setText("1A2B");
        dialog.findChild<QAbstractButton*>(QStringLiteral("CancelKeys"))->click();
    });
    QVERIFY(!run.stillOpen);
    QCOMPARE(run.result, int(QDialog::Rejected));
    QCOMPARE(storedHex(windowValues(*window), ParamId::AppEui), QByteArray(16, '1'));
    QCOMPARE(storedHex(windowValues(*window), ParamId::DevAddr), QByteArray("55555555"));
    QVERIFY(notifier->messages.isEmpty());
}

// The dialog shows keys, which is its job; nothing writes them to the log.
void SettingsDialogsTest::keysNeverLogged()
{
    const QStringList keys = {"70B3D57ED0001234", "000102030405060708090A0B0C0D0E0F",
                              "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF",
                              "F0E1D2C3B4A5968778695A4B3C2D1E0F"};
    capturedLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    for (const QString& devAddr : {QString("1A2B3C4D5E"), QString("1A2B3C4D")}) {
        openDialog(*window, "EditKeysBtn", [&keys, &devAddr](QDialog& dialog) {
            for (int field = 0; field < 4; ++field)
                edit(dialog, KeyEdits[field])->setText(keys.at(field));
            edit(dialog, "DevAddrEdit")->setText(devAddr);
            dialog.findChild<QAbstractButton*>(QStringLiteral("ApplyKeys"))->click();
        });
    }
    qInstallMessageHandler(previous);
    QCOMPARE(storedHex(windowValues(*window), ParamId::DevAddr), QByteArray("4d3c2b1a"));
    for (const QString& line : capturedLog) {
        for (const QString& secret : keys + QStringList{"1A2B3C4D"})
            QVERIFY2(!line.contains(secret, Qt::CaseInsensitive), qPrintable(line));
    }
}

void SettingsDialogsTest::planShown_data()
{
    QTest::addColumn<QList<uint>>("frequencies");
    QTest::addColumn<int>("datarate");
    QTest::addColumn<int>("datarateIndex");

    QTest::newRow("all zero") << zeroFrequencies() << 0 << 0;
    QTest::newRow("every field from its own place") << distinctFrequencies() << 5 << 5;
    QList<uint> wide = zeroFrequencies();
    wide[0] = 4294967295u;
    QTest::newRow("a value beyond nine digits shown whole") << wide << 6 << 6;
    QTest::newRow("datarate outside DR0 to DR6 selects nothing") << zeroFrequencies() << 9 << -1;
}

void SettingsDialogsTest::planShown()
{
    QFETCH(QList<uint>, frequencies);
    QFETCH(int, datarate);
    QFETCH(int, datarateIndex);
    QVERIFY(StoredParameter::store(windowValues(*window), ParamId::CustomFrequencyPlan,
                                   planBytes(frequencies, uint8_t(datarate))));

    QStringList shown;
    int index = -2;
    const DialogRun run = openDialog(*window, "FreqPlanEditBtn", [&](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QString("Custom frequency plan"));
        QVERIFY(dialog.parentWidget() == nullptr);
        for (const char* name : PlanEdits)
            shown.append(edit(dialog, name)->text());
        index = datarateBox(dialog)->currentIndex();
        QCOMPARE(datarateBox(dialog)->count(), 7);
        QCOMPARE(datarateBox(dialog)->itemText(6), QString("DR6"));
        QCOMPARE(datarateBox(dialog)->itemData(6).toInt(), 6);
    });
    QVERIFY(run.opened);
    QCOMPARE(shown, texts(frequencies));
    QCOMPARE(index, datarateIndex);
}

void SettingsDialogsTest::planStored_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("storedDatarate"); // before the dialog opens
    QTest::addColumn<int>("chosenDatarate"); // -1: left as the dialog shows it
    QTest::addColumn<QList<uint>>("frequencies");
    QTest::addColumn<int>("datarate");

    QStringList nine = emptyFields();
    nine[0] = "999999999";
    QList<uint> nineStored = zeroFrequencies();
    nineStored[0] = 999999999;
    QTest::newRow("nine digits, the rest empty") << nine << 2 << 0 << nineStored << 0;
    QList<uint> shifted;
    for (uint hz : distinctFrequencies())
        shifted.append(hz + 50000);
    QTest::newRow("every field to its own place") << texts(shifted) << 2 << 6 << shifted << 6;
    QTest::newRow("empty fields store 0") << emptyFields() << 2 << 3 << zeroFrequencies() << 3;
    QTest::newRow("datarate outside DR0 to DR6 kept when none is chosen")
        << texts(distinctFrequencies()) << 9 << -1 << distinctFrequencies() << 9;
}

void SettingsDialogsTest::planStored()
{
    QFETCH(QStringList, typed);
    QFETCH(int, storedDatarate);
    QFETCH(int, chosenDatarate);
    QFETCH(QList<uint>, frequencies);
    QFETCH(int, datarate);
    QVERIFY(StoredParameter::store(windowValues(*window), ParamId::CustomFrequencyPlan,
                                   planBytes(distinctFrequencies(), uint8_t(storedDatarate))));

    const DialogRun run = openDialog(*window, "FreqPlanEditBtn", [&](QDialog& dialog) {
        for (int field = 0; field < 17; ++field)
            edit(dialog, PlanEdits[field])->setText(typed.at(field));
        if (chosenDatarate >= 0)
            datarateBox(dialog)->setCurrentIndex(chosenDatarate);
        dialog.findChild<QAbstractButton*>(QStringLiteral("OkBtn"))->click();
    });
    QVERIFY(!run.stillOpen);
    QCOMPARE(run.result, int(QDialog::Accepted));
    QCOMPARE(storedHex(windowValues(*window), ParamId::CustomFrequencyPlan),
             planBytes(frequencies, uint8_t(datarate)).toHex());
}

void SettingsDialogsTest::planFieldTakesNineDigits()
{
    QString kept;
    openDialog(*window, "FreqPlanEditBtn", [&kept](QDialog& dialog) {
        QLineEdit* join = edit(dialog, "JoinFreq1");
        join->clear();
        QTest::keyClicks(join, "12a-3 4567890");
        kept = join->text();
        dialog.findChild<QAbstractButton*>(QStringLiteral("OkBtn"))->click();
    });
    QCOMPARE(kept, QString("123456789"));
    QCOMPARE(
        StoredParameter::bytes(windowValues(*window), ParamId::CustomFrequencyPlan).left(4).toHex(),
        QByteArray("15cd5b07"));
}

void SettingsDialogsTest::planClosedWithoutOk_data()
{
    QTest::addColumn<bool>("escape"); // otherwise the window's close control
    QTest::newRow("close control") << false;
    QTest::newRow("Escape key") << true;
}

void SettingsDialogsTest::planClosedWithoutOk()
{
    QFETCH(bool, escape);
    const QByteArray before =
        StoredParameter::bytes(windowValues(*window), ParamId::CustomFrequencyPlan);
    const DialogRun run = openDialog(*window, "FreqPlanEditBtn", [escape](QDialog& dialog) {
        edit(dialog, "JoinFreq1")->setText("868100000");
        datarateBox(dialog)->setCurrentIndex(5);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    QVERIFY(!run.stillOpen);
    QCOMPARE(run.result, int(QDialog::Rejected));
    QCOMPARE(StoredParameter::bytes(windowValues(*window), ParamId::CustomFrequencyPlan), before);
}

void SettingsDialogsTest::planReopened()
{
    openDialog(*window, "FreqPlanEditBtn", [](QDialog& dialog) {
        edit(dialog, "ChannelFreq9")->setText("867100000");
        datarateBox(dialog)->setCurrentIndex(3);
        dialog.findChild<QAbstractButton*>(QStringLiteral("OkBtn"))->click();
    });
    QStringList shown;
    int index = -1;
    openDialog(*window, "FreqPlanEditBtn", [&shown, &index](QDialog& dialog) {
        for (const char* name : PlanEdits)
            shown.append(edit(dialog, name)->text());
        index = datarateBox(dialog)->currentIndex();
    });
    QStringList expected = texts(distinctFrequencies());
    expected[8] = "867100000";
    QCOMPARE(shown, expected);
    QCOMPARE(index, 3);
}

// With the "Custom" plan chosen, a plan that lacks a join frequency never
// reaches the device; once it is complete the settings go out.
void SettingsDialogsTest::planWithoutJoinFrequencyRefusedByLink()
{
    window.reset();
    ConnectedWindow fixture;
    QVERIFY(fixture.connectDevice());
    setStored(fixture.link->values(), ParamId::FrequencyPlan, "03");
    const auto fillPlan = [&fixture](const QString& joinFrequency2) {
        openDialog(*fixture.window, "FreqPlanEditBtn", [&joinFrequency2](QDialog& dialog) {
            for (const char* name : PlanEdits)
                edit(dialog, name)->setText("868100000");
            edit(dialog, "JoinFreq2")->setText(joinFrequency2);
            dialog.findChild<QAbstractButton*>(QStringLiteral("OkBtn"))->click();
        });
    };

    fillPlan("");
    fixture.link->SaveSettings();
    QCOMPARE(fixture.notifier->messages.size(), 1);
    QCOMPARE(fixture.notifier->messages.first().text,
             QString("Can't save settings, region settings is empty"));
    QCOMPARE(fixture.commandsUntilMarker(), QList<int>());
    QCOMPARE(fixture.sim.received(PacketFormat::SettingsBlock).size(), 0);

    fillPlan("868300000");
    fixture.link->SaveSettings();
    QVERIFY(fixture.sim.waitForReceived(1, PacketFormat::SettingsBlock));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.notifier->messages.size(), 2, 5000);
    QCOMPARE(fixture.notifier->messages.last().text, QString("Device settings applied"));
}
