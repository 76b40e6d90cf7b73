#include "tests/app/CommandButtonsTest.h"

#include "tests/app/ConnectedWindow.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QtTest>

namespace {

template <typename T> T* widget(const ConnectedWindow& fixture, const char* name)
{
    T* found = fixture.window->findChild<T*>(QLatin1String(name));
    if (found == nullptr)
        qFatal("no %s in the main window", name);
    return found;
}

} // namespace

void CommandButtonsTest::eachButtonSendsItsCode_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QList<int>>("commands");

    QTest::newRow("join network") << QByteArray("JoinNetworkBtn") << QList<int>{0};
    QTest::newRow("link check") << QByteArray("LinkCheckBtn") << QList<int>{1};
    QTest::newRow("GX-4 reset readings") << QByteArray("GX4ResetReadings") << QList<int>{8};
    QTest::newRow("reset keys") << QByteArray("ResetKeysBtn") << QList<int>{9};
    QTest::newRow("1-Wire auto add mode")
        << QByteArray("HB5SwitchOneWireAutoAddModeBtn") << QList<int>{10};
    QTest::newRow("1-Wire delete all sensors")
        << QByteArray("HB5OneWireDeleteAllSensorsBtn") << QList<int>{11};
    QTest::newRow("force MQTT connection")
        << QByteArray("HB5ForceMQTTConnectionBtn") << QList<int>{12};
    QTest::newRow("calibration mode")
        << QByteArray("GZE1EnableCalibrationModeBtn") << QList<int>{13};
    QTest::newRow("MR-61 poll meters") << QByteArray("MR61PollMeters") << QList<int>{16};
    QTest::newRow("MR-62 poll meters") << QByteArray("MR62PollMeters") << QList<int>{16};
    QTest::newRow("PK-28 poll meters") << QByteArray("PK28PollMeters") << QList<int>{16};
    QTest::newRow("force compose packet") << QByteArray("HB6AddbbDataButton") << QList<int>{17};
    QTest::newRow("reset measured data")
        << QByteArray("GZE1ClearMeasuredDataBtn") << QList<int>{18};
    QTest::newRow("PK-28 Modbus poll") << QByteArray("PK28ModbusPollMeters") << QList<int>{21};
    QTest::newRow("storage mode") << QByteArray("GzeGoToStorageButton") << QList<int>{22};
    QTest::newRow("keys dialog sends nothing") << QByteArray("EditKeysBtn") << QList<int>{};
    QTest::newRow("plan dialog sends nothing") << QByteArray("FreqPlanEditBtn") << QList<int>{};
}

// Exactly one request per press: the codes the device received up to a marker
// sent after the press. Buttons on pages of other models, or shown only in the
// "Expert" mode, act the same when pressed.
void CommandButtonsTest::eachButtonSendsItsCode()
{
    QFETCH(QByteArray, button);
    QFETCH(QList<int>, commands);
    // The PK-28 Modbus group opens once the device's firmware version is known.
    ConnectedWindow fixture({"--model", "1", "--firmware", "fw v2.9"});
    QVERIFY(fixture.connectDevice());
    int dialogs = 0;
    fixture.window->SetDialogRunner([&dialogs](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });

    auto* pressed = widget<QAbstractButton>(fixture, button.constData());
    pressed->setEnabled(true); // the plan button waits for the "Custom" plan otherwise
    QTRY_VERIFY_WITH_TIMEOUT(pressed->isEnabled(), 10000);
    pressed->click();
    QCOMPARE(fixture.commandsUntilMarker(), commands);
    QCOMPARE(dialogs, commands.isEmpty() ? 1 : 0);
    QCOMPARE(fixture.passwordsSeen(), QList<int>());
    QVERIFY(fixture.notifier->messages.isEmpty());
}

// The link keeps a command given without a device only until the next
// connection; the window says nothing about it.
void CommandButtonsTest::commandWithoutDeviceShowsNothing()
{
    ConnectedWindow fixture;
    QVERIFY(fixture.window);
    widget<QAbstractButton>(fixture, "JoinNetworkBtn")->click();
    QVERIFY(fixture.notifier->messages.isEmpty());
    QVERIFY(fixture.connectDevice());
    QCOMPARE(fixture.commandsUntilMarker(), QList<int>());
    QVERIFY(fixture.notifier->messages.isEmpty());
}

void CommandButtonsTest::password_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("message");

    const int information = QMessageBox::Information;
    const int critical = QMessageBox::Critical;
    QTest::newRow("upper case") << "1A2B" << QList<int>{0x1A2B} << information << "Access granted";
    QTest::newRow("lower case") << "1a2b" << QList<int>{0x1A2B} << information << "Access granted";
    QTest::newRow("leading zeros")
        << "00001a2B" << QList<int>{0x1A2B} << information << "Access granted";
    QTest::newRow("largest, wrong for this device")
        << "FFFF" << QList<int>{0xFFFF} << critical << "Wrong password";
    QTest::newRow("above FFFF") << "10000" << QList<int>{} << critical << "Wrong input";
    QTest::newRow("far above FFFF")
        << "123456789ABCDEF0123" << QList<int>{} << critical << "Wrong input";
    QTest::newRow("empty") << "" << QList<int>{} << critical << "Password required";
}

void CommandButtonsTest::password()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, sent);
    QFETCH(int, icon);
    QFETCH(QString, message);
    ConnectedWindow fixture({"--model", "1", "--password", "1A2B"});
    QVERIFY(fixture.connectDevice());

    auto* field = widget<QLineEdit>(fixture, "PasswordLineEdit");
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), typed);
    widget<QAbstractButton>(fixture, "GZE1SendPasswordButton")->click();

    QCOMPARE(fixture.commandsUntilMarker(), QList<int>());
    QCOMPARE(fixture.passwordsSeen(), sent);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.notifier->messages.size(), 1, 5000);
    const RecordingNotifier::Message shown = fixture.notifier->messages.first();
    QCOMPARE(int(shown.icon), icon);
    QCOMPARE(shown.title, QString("Information"));
    QCOMPARE(shown.text, message);
    QVERIFY(!shown.modal);
}

void CommandButtonsTest::passwordFieldTakesHexDigitsOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("hexadecimal in both cases") << "09afAF"
                                               << "09afAF";
    QTest::newRow("other letters, signs and spaces") << "1g-2 x3+"
                                                     << "123";
}

void CommandButtonsTest::passwordFieldTakesHexDigitsOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    ConnectedWindow fixture;
    QVERIFY(fixture.window);
    auto* field = widget<QLineEdit>(fixture, "PasswordLineEdit");
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), kept);
}
