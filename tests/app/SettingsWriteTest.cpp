#include "tests/app/SettingsWriteTest.h"

#include "app/FieldCaptions.h"
#include "app/ProfileFiles.h"
#include "app/SettingsStateBanner.h"
#include "app/SettingsWriteFlow.h"
#include "link/core/DeviceExchanger.h"
#include "link/core/PacketFormat.h"
#include "params/core/DeviceHistory.h"
#include "params/core/ModelParameters.h"
#include "params/core/ParameterIds.h"
#include "params/core/StoredParameter.h"
#include "tests/app/ConnectedWindow.h"
#include "tests/app/WindowBindings.h"
#include "tests/app/WindowValues.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QtTest>

namespace {

constexpr int WaitMs = 20000;

// " Update firmware" takes a small file in `dir`.
void chooseFirmware(MainWindow& window, const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("update.qbf"));
    QFile firmware(path);
    if (firmware.open(QIODevice::WriteOnly))
        firmware.write(QByteArray(64, 'x'));
    window.SetFirmwareFileChooser([path](QWidget*) { return path; });
}

// Whether the device was told to restart into its bootloader (command 2).
bool toldToUpdate(DevsimProcess& sim)
{
    const QList<DevsimProcess::Trace> commands = sim.received(PacketFormat::CommandRequest);
    return std::any_of(commands.cbegin(), commands.cend(), [](const DevsimProcess::Trace& command) {
        return command.line.endsWith(QLatin1String(" 2"));
    });
}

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
    for (const char* kind : {"short", "unknown", "other"}) {
        const QString fault = QStringLiteral("16=%1").arg(QLatin1String(kind));
        QTest::addRow("a %s answer for a value writes nothing", kind)
            << QStringList{"--malformed-answer", fault} << true << 0 << QByteArray("\x02")
            << QByteArray("\x04") << "could not be read" << 0;
        QTest::addRow("a %s answer in the read-back is no confirmation", kind)
            << QStringList{"--alter-on-write", "16=07", "--malformed-answer", fault,
                           "--malformed-after-write"}
            << true << 1 << QByteArray("\x01") << QByteArray("\x07")
            << "other values than were written" << 1;
    }
    QTest::newRow("a value the device changes is reported, not applied")
        << QStringList{"--alter-on-write", "16=07"} << true << 1 << QByteArray("\x01")
        << QByteArray("\x07") << "other values than were written" << 1;
    // Its history has no folder to go to: the user is told, once the state has been read.
    QTest::newRow("a device without a DevEUI is refused, not waited for")
        << QStringList{"--dev-eui", "0000000000000000"} << true << 0 << QByteArray("\x02")
        << QByteArray("\x04") << "no usable DevEUI" << 0;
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
    // What the banner says while the review of the changes waits for the user.
    QStringList bannersInReview;
    const auto* banner = fixture.window->findChild<QLabel*>(QStringLiteral("SettingsStateBanner"));
    fixture.notifier->whileShown = [&] {
        if (fixture.notifier->tables.last().headers.size() == 3)
            bannersInReview.append(banner->isHidden() ? QString() : banner->text());
    };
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
    // Nothing is written before the user has said "Apply".
    for (const QString& shownBanner : bannersInReview)
        QVERIFY2(!shownBanner.contains(QLatin1String("under way")), qPrintable(shownBanner));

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

    chooseFirmware(*fixture.window, rowData);
    fixture.window->findChild<QAbstractButton*>(QStringLiteral("UpdateFirmwareBtn"))->click();

    const QVector<DeviceHistory::Entry> entries =
        DeviceHistory().entries(QStringLiteral("5155454C54000001"));
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries.first().changed.isEmpty());
    QVERIFY(fixture.sim.waitForReceived(1, PacketFormat::CommandRequest));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
}

namespace {

class OpenedProfile : public ProfileFiles
{
public:
    explicit OpenedProfile(QString file) : path(std::move(file)) {}
    QString SaveFileName(QWidget*, const QString&) override { return {}; }
    QString OpenFileName(QWidget*) override { return path; }
    QString BundleFileName(QWidget*, const QString&) override { return {}; }
    QString path;
};

SettingsStateBanner* stateBanner(MainWindow& window)
{
    return window.findChild<SettingsStateBanner*>(QStringLiteral("SettingsStateBanner"));
}

QComboBox* box(MainWindow& window, const char* name)
{
    return window.findChild<QComboBox*>(QLatin1String(name));
}

void click(MainWindow& window, const char* name)
{
    window.findChild<QAbstractButton*>(QLatin1String(name))->click();
}

// Picks another item of the box; false when it has none.
bool chooseOther(QComboBox* field)
{
    if (field->count() < 2)
        return false;
    field->setCurrentIndex(field->currentIndex() == 0 ? 1 : 0);
    return true;
}

// Loads a profile of one setting into the pages: transmission power (9) 03.
bool loadPowerProfile(MainWindow& window)
{
    QTemporaryFile profile;
    if (!profile.open())
        return false;
    profile.write(R"({"model": 1, "params": {"9": "03"}})");
    profile.close();
    window.SetProfileFiles(std::make_shared<OpenedProfile>(profile.fileName()));
    window.findChild<QAction*>(QStringLiteral("LoadSettingsFromFileAction"))->trigger();
    return true;
}

QByteArray storedSetting(const MainWindow& window, uint16_t id)
{
    return SettingsChanges::fromStorage(windowValues(window), 1).value(id);
}

// Each row runs in a data folder of its own: the simulator's DevEUI never changes.
struct RowData
{
    explicit RowData(const QTemporaryDir& dataHome)
        : dir(dataHome.path() + QStringLiteral("/XXXXXX")), home(dataHome.path())
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    }
    ~RowData() { qputenv("XDG_DATA_HOME", QFile::encodeName(home)); }
    QTemporaryDir dir;
    QString home;
};

const QString SimulatorDevEui = QStringLiteral("5155454C54000001");

QString caption(MainWindow& window, uint16_t id)
{
    return fieldCaption(windowBindings(window), 1, id);
}

} // namespace

void SettingsWriteTest::firmwareUpdateReadsUnreadSettings_data()
{
    QTest::addColumn<QStringList>("simulatorArgs");
    QTest::addColumn<QString>("pages"); // what they hold before the update
    QTest::addColumn<bool>("historyWritable");
    QTest::addColumn<QString>("refusal"); // empty: the update goes ahead
    QTest::newRow("nothing read: read aside and kept, the pages stay as they were")
        << QStringList{} << "factory" << true << "";
    QTest::newRow("a loaded profile stays in the pages")
        << QStringList{} << "profile" << true << "";
    QTest::newRow("no history folder can be made: not updated")
        << QStringList{} << "factory" << false << "could not be backed up";
    QTest::newRow("a value sent broken: not updated")
        << QStringList{"--wrong-size", "16"} << "profile" << true << "could not be read";
    // The read before left a value out: it is read again, and still broken.
    QTest::newRow("a read with a broken value is no backup: not updated")
        << QStringList{"--wrong-size", "16"} << "device" << true << "could not be read";
}

void SettingsWriteTest::firmwareUpdateReadsUnreadSettings()
{
    QFETCH(QStringList, simulatorArgs);
    QFETCH(QString, pages);
    QFETCH(bool, historyWritable);
    QFETCH(QString, refusal);
    RowData row(dataHome);
    if (!historyWritable) {
        // A file where the data folder should be: no history folder can be made.
        const QString blocked = row.dir.filePath(QStringLiteral("blocked"));
        QVERIFY(QFile(blocked).open(QIODevice::WriteOnly));
        qputenv("XDG_DATA_HOME", QFile::encodeName(blocked));
    }
    ConnectedWindow fixture(QStringList{"--model", "1"} + simulatorArgs);
    MainWindow& window = *fixture.window;
    // The device's transmission power is neither the factory value nor the
    // profile's: the backup must hold it, and the pages must never show it.
    const QByteArray factory = SettingsChanges::fromStorage(DefaultValues(), 1).value(9);
    const QByteArray devices = factory == QByteArray("\x01") ? "\x02" : "\x01";
    fixture.sim.control("set 9 " + devices.toHex());
    QVERIFY(fixture.connectDevice());
    if (pages == QLatin1String("profile"))
        QVERIFY(loadPowerProfile(window));
    if (pages == QLatin1String("device"))
        QVERIFY(fixture.readSettings());
    const QMap<QString, QByteArray> values = {
        {"factory", factory}, {"device", devices}, {"profile", QByteArray("\x03")}};
    const QByteArray shown = values.value(pages);
    const bool editable = pages != QLatin1String("factory");
    QCOMPARE(storedSetting(window, 9), shown);
    const QString banner = stateBanner(window)->text();
    // The pages as each change of their state leaves them: the device leaves
    // for its bootloader once the update starts, and the pages with it.
    struct Pages
    {
        SettingsWriteFlow::PagesState state;
        QByteArray power;
        bool editable;
        QString banner;
    };
    QList<Pages> seen;
    connect(window.findChild<SettingsWriteFlow*>(), &SettingsWriteFlow::PagesStateChanged, &window,
            [&](SettingsWriteFlow::PagesState state) {
                seen.append({state, storedSetting(window, 9), box(window, "TxPower")->isEnabled(),
                             stateBanner(window)->text()});
            });
    chooseFirmware(window, row.dir);
    fixture.notifier->messages.clear();
    click(window, "UpdateFirmwareBtn");

    if (refusal.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(toldToUpdate(fixture.sim), WaitMs);
        QVERIFY(fixture.notifier->messages.isEmpty());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.notifier->messages.isEmpty(), WaitMs);
        const QString said = fixture.notifier->messages.last().text;
        QVERIFY2(said.contains(refusal) && said.endsWith("the firmware was not updated."),
                 qPrintable(said));
        // Still in its firmware: it answers a read, and was never sent to its bootloader.
        QVERIFY(fixture.readSettings());
        QVERIFY(!toldToUpdate(fixture.sim));
        QCOMPARE(fixture.sim.takeLines().indexOf(QRegularExpression("^bootloader")), -1);
    }
    // Locked while the read ran, then as they were, showing what they showed.
    QVERIFY(seen.size() >= 2);
    QCOMPARE(seen[0].state, SettingsWriteFlow::PagesState::Reading);
    QVERIFY(!seen[0].editable);
    QCOMPARE(seen[1].state, editable ? SettingsWriteFlow::PagesState::Editable
                                     : SettingsWriteFlow::PagesState::NotRead);
    QCOMPARE(seen[1].power, shown);
    QCOMPARE(seen[1].editable, editable);
    QCOMPARE(seen[1].banner, banner);

    const QVector<DeviceHistory::Entry> entries = DeviceHistory().entries(SimulatorDevEui);
    QCOMPARE(int(entries.size()), refusal.isEmpty() ? 1 : 0);
    if (!refusal.isEmpty())
        return;
    QVERIFY(entries.first().changed.isEmpty());
    QFile kept(entries.first().path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QJsonObject params =
        QJsonDocument::fromJson(kept.readAll()).object()["params"].toObject();
    QCOMPARE(params.value("9").toString(), QString::fromLatin1(devices.toHex().toUpper()));
    // Every setting of the model, but its keys, addresses and cellular password.
    for (uint16_t id : ModelSettingIds(1)) {
        const bool secret = id == 76 || (id >= 57 && id <= 61);
        QVERIFY2(params.contains(QString::number(id)) != secret, qPrintable(QString::number(id)));
    }
}

void SettingsWriteTest::fieldsLockedUntilRead_data()
{
    QTest::addColumn<QString>("step"); // after " Connect"
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("shows"); // what the field holds afterwards
    QTest::newRow("connected, nothing read") << "" << true << "have not been read yet"
                                             << "factory";
    QTest::newRow("settings read") << "read" << false << ""
                                   << "device";
    QTest::newRow("profile loaded") << "profile" << false << ""
                                    << "profile";
    QTest::newRow("disconnected unread") << "disconnect" << false << ""
                                         << "factory";
}

void SettingsWriteTest::fieldsLockedUntilRead()
{
    QFETCH(QString, step);
    QFETCH(bool, locked);
    QFETCH(QString, banner);
    QFETCH(QString, shows);
    RowData row(dataHome);
    ConnectedWindow fixture;
    MainWindow& window = *fixture.window;
    // What a device connected before would have left: a value neither the
    // factory default nor the simulator's.
    QComboBox* power = box(window, "TxPower");
    const QByteArray factory = SettingsChanges::fromStorage(DefaultValues(), 1).value(9);
    const QByteArray devices = fixture.sim.storedValue(9);
    for (int index = 0; index < power->count(); ++index) {
        power->setCurrentIndex(index);
        if (storedSetting(window, 9) != factory && storedSetting(window, 9) != devices)
            break;
    }
    const QByteArray previous = storedSetting(window, 9);
    QVERIFY(previous != factory && previous != devices);

    QVERIFY(fixture.connectDevice());
    QVERIFY(!power->isEnabled());
    QCOMPARE(storedSetting(window, 9), factory);
    if (step == QLatin1String("read")) {
        QVERIFY(fixture.readSettings());
    } else if (step == QLatin1String("profile")) {
        QVERIFY(loadPowerProfile(window));
        QCOMPARE(storedSetting(window, 9), QByteArray("\x03"));
    } else if (step == QLatin1String("disconnect")) {
        click(window, "DisconnectFromDeviceBtn");
    }

    QCOMPARE(!power->isEnabled(), locked);
    QCOMPARE(stateBanner(window)->isVisibleTo(&window), !banner.isEmpty());
    QVERIFY2(stateBanner(window)->text().contains(banner), qPrintable(stateBanner(window)->text()));
    QCOMPARE(stateBanner(window)->accessibleName(), stateBanner(window)->text());
    const QMap<QString, QByteArray> expected = {
        {"factory", factory}, {"device", devices}, {"profile", QByteArray("\x03")}};
    QCOMPARE(storedSetting(window, 9), expected.value(shows));
}

void SettingsWriteTest::editDuringReadCannotOverwrite()
{
    RowData row(dataHome);
    ConnectedWindow fixture({"--model", "1", "--latency-ms", "150"});
    MainWindow& window = *fixture.window;
    QVERIFY(fixture.connectDevice());
    const SettingsValues devices = [&fixture] {
        SettingsValues held;
        for (uint16_t id : ModelSettingIds(1))
            held.insert(id, fixture.sim.storedValue(id));
        return held;
    }();

    QSignalSpy loaded(fixture.link, &DeviceExchanger::SettingsLoaded);
    click(window, "DownloadSettingsBtn");
    QVERIFY(stateBanner(window)->text().contains(QLatin1String("Reading")));
    // The user tries to change a field while the read runs: the key goes nowhere.
    QComboBox* uplinks = box(window, "ConfirmedUplinks");
    const int before = uplinks->currentIndex();
    QVERIFY(!uplinks->isEnabled());
    uplinks->setFocus();
    QTest::keyClick(uplinks, before == 0 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(uplinks->currentIndex(), before);
    QVERIFY(loaded.wait(WaitMs));
    QVERIFY(uplinks->isEnabled());
    QVERIFY(stateBanner(window)->isHidden());

    // An edit after the read is written with the device's own values beside it.
    QComboBox* power = box(window, "TxPower");
    QVERIFY(chooseOther(power));
    const QByteArray edited = storedSetting(window, 9);
    click(window, "ApplySettingsBtn");
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.notifier->tables.isEmpty() &&
                                 fixture.notifier->tables.last().headers.size() == 4,
                             WaitMs);
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        const QByteArray expected = it.key() == 9 ? edited : it.value();
        QVERIFY2(fixture.sim.storedValue(it.key()) == expected,
                 qPrintable(QString::number(it.key())));
    }
}

void SettingsWriteTest::droppedValueWrittenOnlyWhenEdited_data()
{
    QTest::addColumn<bool>("editDropped");
    QTest::addColumn<int>("blocks");
    QTest::newRow("left as shown: never written") << false << 0;
    QTest::newRow("edited by the user: written") << true << 1;
}

void SettingsWriteTest::droppedValueWrittenOnlyWhenEdited()
{
    QFETCH(bool, editDropped);
    QFETCH(int, blocks);
    RowData row(dataHome);
    // Setting 12 is the mode of the PK-20's first input; every answer for it is broken.
    ConnectedWindow fixture({"--model", "1", "--wrong-size", "12"});
    MainWindow& window = *fixture.window;
    QSignalSpy stateLoaded(fixture.link, &DeviceExchanger::StateLoaded);
    QVERIFY(fixture.connectDevice());
    QVERIFY(stateLoaded.count() > 0 || stateLoaded.wait(WaitMs));
    const QByteArray devices = fixture.sim.storedValue(12);
    QVERIFY(fixture.readSettings());

    const QString dropped = caption(window, 12);
    QVERIFY(!dropped.isEmpty());
    QVERIFY(std::any_of(fixture.notifier->messages.cbegin(), fixture.notifier->messages.cend(),
                        [&dropped](const RecordingNotifier::Message& message) {
                            return message.icon == QMessageBox::Warning &&
                                   message.text.contains(dropped);
                        }));
    for (const RecordingNotifier::Message& message : fixture.notifier->messages)
        QVERIFY(message.text != QLatin1String("Device settings received"));

    QComboBox* mode = box(window, "PK20INput1Mode");
    if (editDropped)
        QVERIFY(chooseOther(mode));
    else
        QVERIFY(chooseOther(box(window, "TxPower")));
    const QByteArray shown = storedSetting(window, 12);
    fixture.notifier->messages.clear();
    click(window, "ApplySettingsBtn");
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.notifier->messages.isEmpty() ||
                                 (!fixture.notifier->tables.isEmpty() &&
                                  fixture.notifier->tables.last().headers.size() == 4),
                             WaitMs);
    QCOMPARE(fixture.sim.received(PacketFormat::SettingsBlock).size(), blocks);
    QCOMPARE(fixture.sim.storedValue(12), editDropped ? shown : devices);
}

void SettingsWriteTest::historyRestore_data()
{
    QTest::addColumn<bool>("confirmed"); // the restore's changes
    QTest::addColumn<QByteArray>("held4");
    QTest::addColumn<int>("entries");
    QTest::newRow("restored") << true << QByteArray("\x02") << 2;
    QTest::newRow("declined") << false << QByteArray("\x01") << 1;
}

void SettingsWriteTest::historyRestore()
{
    QFETCH(bool, confirmed);
    QFETCH(QByteArray, held4);
    QFETCH(int, entries);
    RowData row(dataHome);
    ConnectedWindow fixture;
    MainWindow& window = *fixture.window;
    QSignalSpy stateLoaded(fixture.link, &DeviceExchanger::StateLoaded);
    QVERIFY(fixture.connectDevice());
    QVERIFY(stateLoaded.count() > 0 || stateLoaded.wait(WaitMs));
    QVERIFY(fixture.readSettings());
    chooseConfirmedUplinks(window, 1);
    click(window, "ApplySettingsBtn");
    QTRY_COMPARE_WITH_TIMEOUT(fixture.sim.storedValue(4), QByteArray("\x01"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.notifier->tables.size(), 2, WaitMs); // review, report

    // The entry holds what the device held, and none of its keys or addresses.
    const QVector<DeviceHistory::Entry> kept = DeviceHistory().entries(SimulatorDevEui);
    QCOMPARE(kept.size(), 1);
    QFile file(kept.first().path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject params =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("params")).toObject();
    QCOMPARE(params.value(QStringLiteral("4")).toString(), QStringLiteral("02"));
    for (int secret : {57, 58, 59, 60, 61, 76})
        QVERIFY2(!params.contains(QString::number(secret)), qPrintable(QString::number(secret)));

    QStringList listed;
    window.SetDialogRunner([&listed](QDialog& dialog) {
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("DeviceHistoryTable"));
        for (int line = 0; line < table->rowCount(); ++line)
            listed.append(table->item(line, 1)->text());
        dialog.accept();
        return dialog.result();
    });
    fixture.notifier->answerYes = confirmed;
    window.findChild<QAction*>(QStringLiteral("DeviceHistoryAction"))->trigger();
    QCOMPARE(listed, QStringList{caption(window, 4)});
    // The restore shows its changes first: setting 4 goes back to 02.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.notifier->tables.size() >= 3, WaitMs);
    const SettingsTable review = fixture.notifier->tables.at(2);
    QCOMPARE(review.rows.size(), 1);
    QCOMPARE(review.rows.first().mid(1).join(" / "), QStringLiteral("Confirmed / Unconfirmed"));
    if (confirmed)
        QTRY_COMPARE_WITH_TIMEOUT(fixture.notifier->tables.size(), 4, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(box(window, "ConfirmedUplinks")->isEnabled(), WaitMs);
    QCOMPARE(fixture.sim.storedValue(4), held4);
    QCOMPARE(fixture.sim.received(PacketFormat::SettingsBlock).size(), confirmed ? 2 : 1);
    QCOMPARE(int(DeviceHistory().entries(SimulatorDevEui).size()), entries);
    QCOMPARE(storedSetting(window, 4), held4);
}

void SettingsWriteTest::reviewInFieldTerms_data()
{
    QTest::addColumn<QString>("field");     // of the TK-60's page
    QTest::addColumn<int>("value");         // item data, spin value, or 1 for checked
    QTest::addColumn<QStringList>("shown"); // on the device, to write

    QTest::newRow("a period box shows its items")
        << "TK60_TransmissionPeriod" << 1 << QStringList{"24 hours", "1 hour"};
    QTest::newRow("a spin box shows its numbers")
        << "TK60_HeatTime" << 37 << QStringList{"5", "37"};
    QTest::newRow("a check box shows its state")
        << "TK60_InstantSendCheckBox" << 1 << QStringList{"Off", "On"};
}

// The review before a write and the report after it name values as the fields do.
void SettingsWriteTest::reviewInFieldTerms()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QStringList, shown);
    RowData row(dataHome);
    ConnectedWindow fixture({"--model", "9", "--firmware", "fw v2.9"});
    // The factory's current limits are not in order: no write would be allowed.
    for (uint16_t limit : {ParamId::CurrentLow, ParamId::CurrentHigh}) {
        const int size = fixture.sim.storedValue(limit).size();
        fixture.sim.control(
            "set " + QByteArray::number(limit) + ' ' +
            StoredParameter::encode(limit == ParamId::CurrentLow ? 1 : 100, size, false).toHex());
    }
    QSignalSpy stateLoaded(fixture.link, &DeviceExchanger::StateLoaded);
    QVERIFY(fixture.connectDevice());
    QVERIFY(stateLoaded.count() > 0 || stateLoaded.wait(WaitMs));
    QVERIFY(fixture.readSettings());
    QWidget* edited = fixture.window->findChild<QWidget*>(field);
    QVERIFY(edited);
    if (auto* choices = qobject_cast<QComboBox*>(edited))
        choices->setCurrentIndex(choices->findData(value));
    else if (auto* spin = qobject_cast<QSpinBox*>(edited))
        spin->setValue(value);
    else
        qobject_cast<QCheckBox*>(edited)->setChecked(value != 0);
    click(*fixture.window, "ApplySettingsBtn");

    QTRY_VERIFY2_WITH_TIMEOUT(fixture.notifier->tables.size() == 2, // review, report
                              qPrintable(fixture.notifier->messages.isEmpty()
                                             ? QString()
                                             : fixture.notifier->messages.last().text),
                              WaitMs);
    const SettingsTable review = fixture.notifier->tables.first();
    QCOMPARE(review.rows.size(), 1);
    QCOMPARE(review.rows.first().mid(1).join(" / "), shown.join(" / "));
    const SettingsTable report = fixture.notifier->tables.last();
    QCOMPARE(report.rows.size(), 1);
    QCOMPARE(report.rows.first().mid(1, 2).join(" / "), shown.last() + " / " + shown.last());
}

void SettingsWriteTest::changedOnDeviceIsKept_data()
{
    QTest::addColumn<QByteArray>("changed"); // the simulator's control line after the read
    QTest::addColumn<QByteArray>("held4");  // confirmed uplinks on the device afterwards
    QTest::addColumn<QByteArray>("held16"); // the period on the device afterwards
    QTest::addColumn<QString>("toWrite");   // what the review says for the changed setting

    // The user edits confirmed uplinks (4) to 1 in both rows.
    QTest::newRow("another setting: the device's new value stays")
        << QByteArray("set 16 07") << QByteArray("\x01") << QByteArray("\x07")
        << "kept as the device holds it";
    QTest::newRow("the edited setting: the user's value goes out")
        << QByteArray("set 4 00") << QByteArray("\x01") << QByteArray("\x04") << QString();
}

// A value changed on the device between Get settings and Apply (a downlink,
// another tool) is listed with both values and never written back unseen.
void SettingsWriteTest::changedOnDeviceIsKept()
{
    QFETCH(QByteArray, changed);
    QFETCH(QByteArray, held4);
    QFETCH(QByteArray, held16);
    QFETCH(QString, toWrite);

    QTemporaryDir rowData(dataHome.path() + QStringLiteral("/XXXXXX"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(rowData.path()));
    ConnectedWindow fixture({"--model", "1"});
    QVERIFY(fixture.connectDevice());
    QVERIFY(fixture.readSettings());
    fixture.sim.control(changed);
    fixture.notifier->answerYes = true;
    chooseConfirmedUplinks(*fixture.window, 1);
    fixture.notifier->tables.clear();
    fixture.window->findChild<QAbstractButton*>(QStringLiteral("ApplySettingsBtn"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.notifier->tables.size() >= 2, WaitMs);

    const SettingsTable review = fixture.notifier->tables.first();
    QStringList shown;
    for (const QStringList& row : review.rows)
        shown.append(row.join(QLatin1String(" | ")));
    const auto rowOf = [&](const QString& cell) {
        for (const QStringList& row : review.rows) {
            if (row.value(1).startsWith(cell))
                return row;
        }
        return QStringList();
    };
    const QStringList row = rowOf(QStringLiteral("changed on the device"));
    QVERIFY2(!row.isEmpty(), qPrintable(shown.join('\n')));
    QVERIFY2(row.value(1).contains(QLatin1String("read before")), qPrintable(row.join('|')));
    if (!toWrite.isEmpty())
        QCOMPARE(row.value(2), toWrite);
    QCOMPARE(fixture.sim.received(PacketFormat::SettingsBlock).size(), 1);
    QCOMPARE(fixture.sim.storedValue(4), held4);
    QCOMPARE(fixture.sim.storedValue(16), held16);
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
}
