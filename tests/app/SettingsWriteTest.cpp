#include "tests/app/SettingsWriteTest.h"

#include "link/core/DeviceExchanger.h"
#include "link/core/PacketFormat.h"
#include "params/core/DeviceHistory.h"
#include "tests/app/ConnectedWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int WaitMs = 20000;

// The confirmed-uplinks box of the LoRaWAN page (setting 4; the simulator holds 02).
void chooseConfirmedUplinks(MainWindow& window, int value)
{
    auto* box = window.findChild<QComboBox*>(QStringLiteral("ConfirmedUplinks"));
    box->setCurrentIndex(box->findData(value));
}

} // namespace

void SettingsWriteTest::initTestCase()
{
    QVERIFY(dataHome.isValid());
}

void SettingsWriteTest::applyAgainstDevice_data()
{
    QTest::addColumn<QStringList>("simulatorArgs");
    QTest::addColumn<bool>("getFirst");    // " Get settings" before the edit
    QTest::addColumn<int>("blocks");       // settings blocks the device got
    QTest::addColumn<QByteArray>("held4"); // setting 4 on the device afterwards
    QTest::addColumn<QByteArray>("held16");
    QTest::addColumn<QString>("shown"); // the last text the user got
    QTest::addColumn<int>("backups");

    QTest::newRow("apply right after connect writes nothing")
        << QStringList{} << false << 0 << QByteArray("\x02") << QByteArray("\x04")
        << "have not been read yet" << 0;
    QTest::newRow("an edit is written and read back")
        << QStringList{} << true << 1 << QByteArray("\x01") << QByteArray("\x04")
        << "every value was read back as written" << 1;
    // Every answer for 16 is broken: no write could carry the device's own value.
    QTest::newRow("a value dropped in every read is never written stale")
        << QStringList{"--wrong-size", "16"} << true << 0 << QByteArray("\x02")
        << QByteArray("\x04") << "could not be read" << 0;
    QTest::newRow("a value the device changes is reported, not applied")
        << QStringList{"--alter-on-write", "16=07"} << true << 1 << QByteArray("\x01")
        << QByteArray("\x07") << "other values than were written" << 1;
}

void SettingsWriteTest::applyAgainstDevice()
{
    QFETCH(QStringList, simulatorArgs);
    QFETCH(bool, getFirst);
    QFETCH(int, blocks);
    QFETCH(QByteArray, held4);
    QFETCH(QByteArray, held16);
    QFETCH(QString, shown);
    QFETCH(int, backups);

    // The simulator's DevEUI is the same for every run: each row has its own folder.
    QTemporaryDir rowData(dataHome.path() + QStringLiteral("/XXXXXX"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(rowData.path()));
    ConnectedWindow fixture(QStringList{"--model", "1"} + simulatorArgs);
    QSignalSpy stateLoaded(fixture.link, &DeviceExchanger::StateLoaded);
    QVERIFY(fixture.connectDevice());
    // The backup's folder is named by the DevEUI, which the state read brings.
    QVERIFY(stateLoaded.count() > 0 || stateLoaded.wait(WaitMs));
    fixture.notifier->answerYes = false; // "Read them now?" and the changes: only as asked
    if (getFirst) {
        QSignalSpy loaded(fixture.link, &DeviceExchanger::SettingsLoaded);
        fixture.window->findChild<QAbstractButton*>(QStringLiteral("DownloadSettingsBtn"))->click();
        QVERIFY(loaded.wait(WaitMs));
        fixture.notifier->answerYes = true;
    }
    chooseConfirmedUplinks(*fixture.window, 1);
    fixture.notifier->messages.clear();
    fixture.window->findChild<QAbstractButton*>(QStringLiteral("ApplySettingsBtn"))->click();

    const auto lastText = [&fixture]() -> QString {
        if (!fixture.notifier->tables.isEmpty() &&
            fixture.notifier->tables.last().headers.size() == 4)
            return fixture.notifier->tables.last().text;
        return fixture.notifier->messages.isEmpty() ? QString()
                                                    : fixture.notifier->messages.last().text;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(lastText().contains(shown), qPrintable(lastText()), WaitMs);
    QCOMPARE(fixture.sim.received(PacketFormat::SettingsBlock).size(), blocks);
    QCOMPARE(fixture.sim.storedValue(4), held4);
    QCOMPARE(fixture.sim.storedValue(16), held16);
    for (const RecordingNotifier::Message& message : fixture.notifier->messages)
        QVERIFY2(message.text != QLatin1String("Device settings applied"), "the link's claim");

    QCOMPARE(int(DeviceHistory().entries(QStringLiteral("5155454C54000001")).size()), backups);
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
}

void SettingsWriteTest::userHearsBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("said");
    QTest::newRow("connect finds nothing")
        << "ConnectToDeviceBtn"
        << "nothing is connected with the device's USB identifiers";
    QTest::newRow("get settings while disconnected") << "DownloadSettingsBtn"
                                                     << "No device is connected";
}

void SettingsWriteTest::userHearsBack()
{
    QFETCH(QString, button);
    QFETCH(QString, said);
    qunsetenv("QUELT_SIMULATED_PORTS");
    const auto notifier = std::make_shared<RecordingNotifier>();
    MainWindow window(notifier);
    window.findChild<QComboBox*>(QStringLiteral("AppLanguage"))->setCurrentText("English");
    window.findChild<QAbstractButton*>(button)->click();
    QCOMPARE(notifier->messages.size(), 1);
    QVERIFY2(notifier->messages.first().text.contains(said),
             qPrintable(notifier->messages.first().text));
}

void SettingsWriteTest::firmwareUpdateBacksUpWhatWasRead()
{
    QTemporaryDir rowData(dataHome.path() + QStringLiteral("/XXXXXX"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(rowData.path()));
    ConnectedWindow fixture({"--model", "1"});
    QSignalSpy stateLoaded(fixture.link, &DeviceExchanger::StateLoaded);
    QVERIFY(fixture.connectDevice());
    QVERIFY(stateLoaded.count() > 0 || stateLoaded.wait(WaitMs));
    QSignalSpy loaded(fixture.link, &DeviceExchanger::SettingsLoaded);
    fixture.window->findChild<QAbstractButton*>(QStringLiteral("DownloadSettingsBtn"))->click();
    QVERIFY(loaded.wait(WaitMs));

    QFile firmware(rowData.path() + QStringLiteral("/update.qbf"));
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write(QByteArray(64, 'x'));
    firmware.close();
    fixture.window->SetFirmwareFileChooser([&firmware](QWidget*) { return firmware.fileName(); });
    fixture.window->findChild<QAbstractButton*>(QStringLiteral("UpdateFirmwareBtn"))->click();

    const QVector<DeviceHistory::Entry> entries =
        DeviceHistory().entries(QStringLiteral("5155454C54000001"));
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries.first().changed.isEmpty());
    QVERIFY(fixture.sim.waitForReceived(1, PacketFormat::CommandRequest));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
}
