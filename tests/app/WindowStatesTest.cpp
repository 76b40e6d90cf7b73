#include "tests/app/WindowStatesTest.h"

#include "app/DevicesDialog.h"
#include "app/PluggedDevicesModel.h"
#include "app/StoredValue.h"
#include "link/core/DeviceExchanger.h"
#include "params/core/ParameterIds.h"
#include "tests/app/ConnectedWindow.h"
#include "tests/app/WindowValues.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int WaitMs = 10000;

bool showsPicture(const QLabel* label)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return !label->pixmap().isNull();
#else
    return !label->pixmap(Qt::ReturnByValue).isNull();
#endif
}

// Connected, with the device's first state shown.
bool connectAndShowState(ConnectedWindow& fixture)
{
    QSignalSpy states(fixture.link, &DeviceExchanger::StateLoaded);
    return fixture.connectDevice() && (states.count() > 0 || states.wait(WaitMs));
}

void pressDisconnect(ConnectedWindow& fixture)
{
    fixture.child<QAbstractButton>("DisconnectFromDeviceBtn")->click();
}

void chooseLanguage(ConnectedWindow& fixture, const char* code)
{
    auto* languages = fixture.child<QComboBox>("AppLanguage");
    languages->setCurrentIndex(languages->findData(QLatin1String(code)));
}

} // namespace

void WindowStatesTest::readingSignUntilFirstState()
{
    ConnectedWindow fixture;
    auto* sign = fixture.child<QLabel>("DeviceReadingSign");
    QVERIFY(sign->isHidden());
    bool shownWhenConnected = false;
    QObject::connect(fixture.link, &DeviceExchanger::DeviceConnected, fixture.window.get(),
                     [&] { shownWhenConnected = !sign->isHidden(); });
    QVERIFY(connectAndShowState(fixture));
    QVERIFY(shownWhenConnected);
    QCOMPARE(sign->text(), QString::fromUtf8("Reading the device…"));
    QVERIFY(sign->isHidden());
}

void WindowStatesTest::stateBlankAfterDisconnect_data()
{
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("PK-20, device information")
        << QStringList{"--model", "1"}
        << QStringList{"DevModel",   "DevAdd",        "JoinDevAddr", "DevEUI", "AppEUI",
                       "DeviceTime", "PacketCounter", "DeviceFirmware", "JoinStatus", "GwCnt",
                       "PK20Input1PulseCount"};
    QTest::newRow("MU-10 sensors")
        << QStringList{"--model", "37"}
        << QStringList{"Multisensor_HumidityLabel", "Multisensor_CO2Label",
                       "Multisensor_TiltAngleLabel", "Multisensor_PowerStateLabel",
                       "Multisensor_NoiseLevelLabel", "Multisensor_LightSensorLabel"};
}

// No value of the device let go stays on screen, the link's bars among them.
void WindowStatesTest::stateBlankAfterDisconnect()
{
    QFETCH(QStringList, simulator);
    QFETCH(QStringList, fields);
    ConnectedWindow fixture(simulator);
    QVERIFY(connectAndShowState(fixture));
    for (const QString& name : fields)
        QVERIFY2(!fixture.child<QLabel>(qPrintable(name))->text().isEmpty(), qPrintable(name));
    QVERIFY(showsPicture(fixture.child<QLabel>("LinkCheckMargin")));
    pressDisconnect(fixture);
    for (const QString& name : fields) {
        const QString shown = fixture.child<QLabel>(qPrintable(name))->text();
        QVERIFY2(shown.isEmpty(), qPrintable(name + ": " + shown));
    }
    QVERIFY(!showsPicture(fixture.child<QLabel>("LinkCheckMargin")));
}

void WindowStatesTest::commandButtonsNeedDevice_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("needsDevice");

    QTest::newRow("join network") << QByteArray("JoinNetworkBtn") << true;
    QTest::newRow("link check") << QByteArray("LinkCheckBtn") << true;
    QTest::newRow("reset keys") << QByteArray("ResetKeysBtn") << true;
    QTest::newRow("GX-4 reset readings") << QByteArray("GX4ResetReadings") << true;
    QTest::newRow("hub MQTT connection") << QByteArray("HB5ForceMQTTConnectionBtn") << true;
    QTest::newRow("gas meter password") << QByteArray("GZE1SendPasswordButton") << true;
    // It also brings back a device that waits in its bootloader.
    QTest::newRow("update firmware") << QByteArray("UpdateFirmwareBtn") << false;
}

// Disabled while no device is connected (by the window itself: a group a rule
// greys does not count), and a press then queues nothing for the next device.
void WindowStatesTest::commandButtonsNeedDevice()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, needsDevice);
    ConnectedWindow fixture;
    auto* pressed = fixture.child<QAbstractButton>(button.constData());
    const auto usable = [pressed] { return !pressed->testAttribute(Qt::WA_ForceDisabled); };
    QCOMPARE(usable(), !needsDevice);
    QVERIFY(connectAndShowState(fixture));
    QVERIFY(usable());
    pressDisconnect(fixture);
    QCOMPARE(usable(), !needsDevice);
    if (!needsDevice)
        return;
    pressed->click();
    QVERIFY(connectAndShowState(fixture));
    QCOMPARE(fixture.commandsUntilMarker(), QList<int>{});
}

// The state's texts change with the language, not with the next state read.
void WindowStatesTest::stateFollowsLanguageAtOnce()
{
    ConnectedWindow fixture;
    QVERIFY(connectAndShowState(fixture));
    fixture.window->findChild<QTimer*>(QStringLiteral("statePollTimer"))->stop();
    QSignalSpy states(fixture.link, &DeviceExchanger::StateLoaded);
    QTest::qWait(300); // a state read the poll had begun ends
    states.clear();
    auto* joined = fixture.child<QLabel>("JoinStatus");
    auto* model = fixture.child<QLabel>("DevModel");
    const QString english = joined->text();
    const QString englishModel = model->text();
    chooseLanguage(fixture, "ru");
    QVERIFY2(joined->text() != english && !joined->text().isEmpty(), qPrintable(joined->text()));
    QVERIFY2(model->text() != englishModel, qPrintable(model->text()));
    chooseLanguage(fixture, "en");
    QCOMPARE(joined->text(), english);
    QCOMPARE(model->text(), englishModel);
    QCOMPARE(states.count(), 0);
}

void WindowStatesTest::greyedFieldSaysWhy_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("rule"); // the field the rule reads: a list or a check box
    QTest::addColumn<int>("blocking");    // its value that greys the field
    QTest::addColumn<int>("allowing");    // and one that lets it be used
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("why");

    QTest::newRow("guard trigger of input 1")
        << 1 << QByteArray("PK20INput1Mode") << 0 << 2 << QByteArray("PK20_GuardInput1Setting")
        << "Used only while input 1 is in guard mode.";
    QTest::newRow("guard trigger of input 3")
        << 1 << QByteArray("PK20INput3Mode") << 0 << 2 << QByteArray("PK20_GuardInput3Setting")
        << "Used only while input 3 is in guard mode.";
    QTest::newRow("alarm on movement")
        << 19 << QByteArray("LX9_AccelDisableCheckBox") << 1 << 0
        << QByteArray("LX9_GenerateAlarmOnMovement") << "Used only while the accelerometer is on.";
}

void WindowStatesTest::greyedFieldSaysWhy()
{
    QFETCH(int, model);
    QFETCH(QByteArray, rule);
    QFETCH(int, blocking);
    QFETCH(int, allowing);
    QFETCH(QByteArray, field);
    QFETCH(QString, why);
    ConnectedWindow fixture;
    auto* models = fixture.child<QComboBox>("DeviceModel");
    models->setCurrentIndex(models->findData(model));
    auto* ruling = fixture.child<QWidget>(rule.constData());
    const auto choose = [ruling](int value) {
        if (auto* list = qobject_cast<QComboBox*>(ruling))
            list->setCurrentIndex(list->findData(value));
        else
            qobject_cast<QCheckBox*>(ruling)->setChecked(value != 0);
    };
    auto* greyed = fixture.child<QWidget>(field.constData());
    choose(blocking);
    QVERIFY(!greyed->isEnabled());
    QCOMPARE(greyed->toolTip(), why);
    choose(allowing);
    QVERIFY(greyed->isEnabled());
    QVERIFY2(greyed->toolTip().isEmpty(), qPrintable(greyed->toolTip()));
}

// Each language by its own name, whatever the window's language.
void WindowStatesTest::languagesNamedInThemselves()
{
    ConnectedWindow fixture;
    auto* languages = fixture.child<QComboBox>("AppLanguage");
    for (const char* shownIn : {"ru", "en"}) {
        chooseLanguage(fixture, shownIn);
        QCOMPARE(languages->count(), 2);
        QCOMPARE(languages->itemText(0), QString::fromUtf8("Русский"));
        QCOMPARE(languages->itemData(0).toString(), QStringLiteral("ru"));
        QCOMPARE(languages->itemText(1), QStringLiteral("English"));
        QCOMPARE(languages->itemData(1).toString(), QStringLiteral("en"));
    }
}

// The row of the window's own connection names the device the window holds.
void WindowStatesTest::devicesDialogKnowsMainConnection()
{
    ConnectedWindow fixture({"--model", "1", "--dev-eui", "5155454C54ABCDEF"});
    QVERIFY(connectAndShowState(fixture));
    fixture.child<QAbstractButton>("DevicesBtn")->click();
    auto* dialog = fixture.window->findChild<DevicesDialog*>();
    QVERIFY(dialog);
    const PluggedDevicesModel& devices = dialog->devices();
    const auto cell = [&devices](int column) {
        for (int row = 0; row < devices.rowCount(); ++row) {
            if (devices.index(row, PluggedDevicesModel::OutcomeColumn).data().toString() ==
                QLatin1String("Busy: main connection"))
                return devices.index(row, column).data().toString();
        }
        return QStringLiteral("no row");
    };
    QTRY_COMPARE_WITH_TIMEOUT(cell(PluggedDevicesModel::DevEuiColumn),
                              QStringLiteral("5155454C54ABCDEF"), WaitMs);
    QCOMPARE(cell(PluggedDevicesModel::ModelColumn), fixture.child<QLabel>("DevModel")->text());
    dialog->reject();
}
