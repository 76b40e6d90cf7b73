#include "tests/app/ProfileTest.h"

#include "app/ProfileFiles.h"
#include "app/SettingsTable.h"
#include "app/StoredValue.h"
#include "link/bundle/BundleArchive.h"
#include "link/bundle/SupportBundle.h"
#include "params/core/StoredParameter.h"
#include "tests/app/RecordingNotifier.h"
#include "tests/app/WindowValues.h"
#include "tests/support/CliProcess.h"
#include "tests/support/DevsimProcess.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

class GivenProfileFiles : public ProfileFiles
{
public:
    QString SaveFileName(QWidget*, const QString& suggested) override
    {
        suggestions.append(suggested);
        return savePath;
    }
    QString OpenFileName(QWidget*) override { return openPath; }
    QString BundleFileName(QWidget*, const QString& suggested) override
    {
        suggestions.append(suggested);
        return bundlePath;
    }

    QString savePath;
    QString bundlePath;
    QString openPath;
    QStringList suggestions;
};

namespace {

template <typename T> T* child(QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (found == nullptr)
        qFatal("no %s", qPrintable(name));
    return found;
}

QJsonObject savedParams(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("params").toObject();
}

void store(DeviceValues& values, uint16_t id, const QByteArray& bytes)
{
    QVERIFY(StoredParameter::store(values, id, bytes));
}

// Non-default values of the HB-6's settings, as the simulator's control lines set them.
const QList<QByteArray> HubValues = {
    "set 64 01",
    "set 66 " + QByteArray("10.0.0.1").toHex().leftJustified(32, '0'),
    "set 67 " + QByteArray("1883").toHex().leftJustified(14, '0'),
    "set 68 " + QByteArray("meters/hub").toHex().leftJustified(60, '0'),
    "set 77 02",
    "set 90 01",
    "set 91 11",
    "set 93 " + QByteArray("03071000").leftJustified(80, '0'),
    "set 94 35",
    "set 121 02",
    "set 57 0102030405060708",
};

} // namespace

void ProfileTest::init()
{
    qunsetenv("QUELT_SIMULATED_PORTS");
    directory = std::make_unique<QTemporaryDir>();
    notifier = std::make_shared<RecordingNotifier>();
    files = std::make_shared<GivenProfileFiles>();
    window = std::make_unique<MainWindow>(notifier);
    window->SetProfileFiles(files);
}

void ProfileTest::cleanup()
{
    window.reset();
    qunsetenv("QUELT_SIMULATED_PORTS");
}

void ProfileTest::chooseModel(int code)
{
    auto* models = child<QComboBox>(window.get(), "DeviceModel");
    models->setCurrentIndex(models->findData(code));
}

QString ProfileTest::writeFile(const QByteArray& contents)
{
    const QString path = directory->filePath(QStringLiteral("profile.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void ProfileTest::fileActionsInTheToolBar()
{
    child<QComboBox>(window.get(), "AppLanguage")->setCurrentText("English");
    auto* button = child<QToolButton>(window.get(), "SettingsFileBtn");
    QCOMPARE(button->parentWidget(), child<QWidget>(window.get(), "frame"));
    QCOMPARE(button->text(), QStringLiteral(" Settings file"));
    QStringList texts;
    for (const QAction* action : button->menu()->actions())
        texts.append(action->text());
    QCOMPARE(texts, (QStringList{"Save settings to file…", "Load settings from file…",
                                 "Device history…", "Save support bundle…"}));
}

void ProfileTest::savedWithoutIdentity()
{
    chooseModel(3);
    store(windowValues(*window), 58, QByteArray(16, char(0x77)));
    window->ChangeFrontendSettings();
    child<QLineEdit>(window.get(), "PK28_UserData")->setText(QStringLiteral("0A 0B"));
    files->savePath = directory->filePath(QStringLiteral("pk28.json"));
    child<QAction>(window.get(), "SaveSettingsToFileAction")->trigger();

    const QJsonObject params = savedParams(files->savePath);
    QCOMPARE(params.size(), 49 - 5);
    for (const char* identity : {"57", "58", "59", "60", "61"})
        QVERIFY2(!params.contains(QLatin1String(identity)), identity);
    QCOMPARE(params.value("122").toString().left(6), QStringLiteral("020A0B"));
    QCOMPARE(files->suggestions, QStringList{"QueltPK-28232.json"});
    QCOMPARE(notifier->messages.size(), 1);
    QCOMPARE(notifier->messages.first().icon, QMessageBox::Information);
}

void ProfileTest::loadedIntoTheFormOnly()
{
    DevsimProcess simulator({"--model", "29", "--firmware", "fw 2.0"});
    QVERIFY(simulator.started());
    qputenv("QUELT_SIMULATED_PORTS", simulator.portName().toLocal8Bit() + ":0483:5740");
    child<QAbstractButton>(window.get(), "ConnectToDeviceBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        child<QAbstractButton>(window.get(), "DisconnectFromDeviceBtn")->isEnabled(), 10000);
    simulator.takeLines();

    files->openPath = writeFile(R"({"model": 29, "params": {"66": ")" +
                                QByteArray("broker.example").toHex().leftJustified(32, '0') +
                                R"(", "94": "3F"}})");
    child<QAction>(window.get(), "LoadSettingsFromFileAction")->trigger();
    QCOMPARE(child<QLineEdit>(window.get(), "HB5MQTTBrockerIp")->text(),
             QStringLiteral("broker.example"));
    QCOMPARE(StoredValue::number<uint8_t>(windowValues(*window), 94), uint8_t(0x3F));
    QVERIFY(notifier->messages.isEmpty());
    // Nothing goes to the device until the settings are applied.
    QTest::qWait(300);
    for (const QString& line : simulator.takeLines())
        QVERIFY2(!line.startsWith(QLatin1String("rx 10")), qPrintable(line));
    child<QAbstractButton>(window.get(), "ApplySettingsBtn")->click();
    QVERIFY(simulator.waitForReceived(1, 10));
}

// The connected device's bundle holds the settings the device sent (not the
// pages' edits), and nothing of its keys or cellular password.
void ProfileTest::supportBundleOfTheConnectedDevice()
{
    DevsimProcess simulator({"--model", "29", "--firmware", "fw 2.0"});
    QVERIFY(simulator.started());
    const QByteArray password = "cellular-secret";
    const QByteArray appKey = "window-appkey-00";
    simulator.control("set 76 " + password.toHex().leftJustified(60, '0'));
    simulator.control("set 58 " + appKey.toHex());
    simulator.control("set 66 " + QByteArray("10.0.0.9").toHex().leftJustified(32, '0'));
    qputenv("QUELT_SIMULATED_PORTS", simulator.portName().toLocal8Bit() + ":0483:5740");
    child<QComboBox>(window.get(), "AppLanguage")->setCurrentText("English");
    child<QAbstractButton>(window.get(), "ConnectToDeviceBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        child<QAbstractButton>(window.get(), "DisconnectFromDeviceBtn")->isEnabled(), 10000);
    files->bundlePath = directory->filePath(QStringLiteral("bundle.zip"));

    // The pages hold factory values until the device's settings are read.
    child<QAction>(window.get(), "SaveSupportBundleAction")->trigger();
    QVERIFY(!QFile::exists(files->bundlePath));
    QVERIFY(!notifier->messages.isEmpty());
    QCOMPARE(notifier->messages.last().icon, QMessageBox::Critical);

    notifier->messages.clear();
    child<QAbstractButton>(window.get(), "DownloadSettingsBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!notifier->messages.isEmpty(), 10000);
    // The state poll after the identification brings the DevEUI, then the firmware.
    QTRY_VERIFY_WITH_TIMEOUT(
        StoredValue::bytes(windowValues(*window), StateId::Firmware).startsWith("fw"), 10000);
    child<QLineEdit>(window.get(), "HB5MQTTBrockerIp")->setText(QStringLiteral("edited.example"));
    child<QAction>(window.get(), "SaveSupportBundleAction")->trigger();
    QVERIFY2(QFile::exists(files->bundlePath), qPrintable(notifier->messages.last().text));

    QString error;
    const std::optional<BundleArchive::Files> archive =
        BundleArchive::read(files->bundlePath, &error);
    QVERIFY2(archive, qPrintable(error));
    const std::optional<SupportBundle> bundle = SupportBundle::fromFiles(*archive, &error);
    QVERIFY2(bundle, qPrintable(error));
    QCOMPARE(int(bundle->model), 29);
    QCOMPARE(bundle->firmware, QStringLiteral("fw 2.0"));
    QVERIFY(bundle->settings.value(66).startsWith("10.0.0.9"));
    QVERIFY(!bundle->settings.contains(76) && !bundle->settings.contains(58));
    QVERIFY(!bundle->versions.value("program_version").toString().isEmpty());
    QVERIFY(files->suggestions.last().startsWith(QStringLiteral("quelt-bundle-")));
    QFile saved(files->bundlePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    for (const QByteArray& secret : {password, appKey})
        QVERIFY(!bytes.contains(secret) && !bytes.contains(secret.toHex().toUpper()));
    for (const QByteArray& file : *archive)
        for (const QByteArray& secret : {password, appKey})
            QVERIFY(!file.contains(secret) && !file.contains(secret.toHex().toUpper()) &&
                    !file.contains(secret.toHex()));
}

void ProfileTest::loadShowsChanges_data()
{
    QTest::addColumn<bool>("loaded"); // "Load", or "Cancel"
    QTest::newRow("loaded") << true;
    QTest::newRow("cancelled") << false;
}

// Before a profile replaces the pages' values the user sees what changes; a
// cancelled load leaves the pages and storage as they were.
void ProfileTest::loadShowsChanges()
{
    QFETCH(bool, loaded);
    DevsimProcess simulator({"--model", "29", "--firmware", "fw 2.0"});
    QVERIFY(simulator.started());
    qputenv("QUELT_SIMULATED_PORTS", simulator.portName().toLocal8Bit() + ":0483:5740");
    child<QComboBox>(window.get(), "AppLanguage")->setCurrentText("English");
    child<QAbstractButton>(window.get(), "ConnectToDeviceBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        child<QAbstractButton>(window.get(), "DisconnectFromDeviceBtn")->isEnabled(), 10000);
    auto* broker = child<QLineEdit>(window.get(), "HB5MQTTBrockerIp");
    const QString brokerBefore = broker->text();
    const DeviceValues before = windowValues(*window);
    const QString hex94 = StoredValue::bytes(before, 94).toHex().toUpper();

    files->openPath = writeFile(R"({"model": 29, "params": {"66": ")" +
                                QByteArray("broker.example").toHex().leftJustified(32, '0') +
                                R"(", "94": "3F"}})");
    notifier->answerYes = loaded;
    child<QAction>(window.get(), "LoadSettingsFromFileAction")->trigger();
    QCOMPARE(notifier->tables.size(), 1);
    const SettingsTable& changes = notifier->tables.first();
    QCOMPARE(changes.acceptText, QStringLiteral("Load"));
    QCOMPARE(changes.rows.size(), 2);
    // A text field's text; the bands' bits, which several boxes show, in hexadecimal.
    QCOMPARE(changes.rows.at(0).mid(1), (QStringList{brokerBefore, "broker.example"}));
    QCOMPARE(changes.rows.at(1).mid(1), (QStringList{hex94, "3F"}));
    QVERIFY(notifier->messages.isEmpty());

    if (!loaded) {
        QCOMPARE(broker->text(), brokerBefore);
        QVERIFY(windowValues(*window).ParameterStorage == before.ParameterStorage);
        return;
    }
    QCOMPARE(broker->text(), QStringLiteral("broker.example"));
    QCOMPARE(StoredValue::number<uint8_t>(windowValues(*window), 94), uint8_t(0x3F));
    // Loaded again, the profile changes nothing, and the user is told so.
    child<QAction>(window.get(), "LoadSettingsFromFileAction")->trigger();
    QCOMPARE(notifier->tables.size(), 1);
    QCOMPARE(notifier->messages.size(), 1);
    QVERIFY2(notifier->messages.first().text.contains(QLatin1String("already hold")),
             qPrintable(notifier->messages.first().text));
}

void ProfileTest::identityIgnoredAndSaid()
{
    chooseModel(21);
    store(windowValues(*window), 57, QByteArray(8, char(0x11)));
    files->openPath = writeFile(R"({"model": 21, "params": {"64": "01", "57": "0102030405060708",
                                    "61": "01020304"}})");
    child<QAction>(window.get(), "LoadSettingsFromFileAction")->trigger();
    QCOMPARE(StoredValue::bytes(windowValues(*window), 57), QByteArray(8, char(0x11)));
    QCOMPARE(StoredValue::number<uint8_t>(windowValues(*window), 64), uint8_t(1));
    QCOMPARE(notifier->messages.size(), 1);
    QCOMPARE(notifier->messages.first().icon, QMessageBox::Information);
    QVERIFY2(notifier->messages.first().text.contains(QLatin1String("57, 61")),
             qPrintable(notifier->messages.first().text));
}

void ProfileTest::refused_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("named");

    QTest::newRow("another model")
        << QByteArray(R"({"model": 29, "params": {"93": "00"}})") << "Quelt HB-6";
    QTest::newRow("unknown id") << QByteArray(R"({"model": 3, "params": {"64": "01"}})") << "64";
    QTest::newRow("state value") << QByteArray(R"({"params": {"1019": "10"}})") << "1019";
    QTest::newRow("value of the wrong size")
        << QByteArray(R"({"model": 3, "params": {"16": "01", "113": "0000"}})") << "113";
    QTest::newRow("not JSON") << QByteArray("16=01") << "JSON";
    QTest::newRow("no settings") << QByteArray(R"({"model": 3})") << "settings file";
    QTest::newRow("empty") << QByteArray() << "JSON";
    QTest::newRow("not UTF-8") << QByteArray("{\"params\": {\"16\": \"\xff\xfe\"}}") << "JSON";
    QTest::newRow("binary noise") << QByteArray("\x00\x9c\xe1\xff\x7b\x22", 6) << "JSON";
    QTest::newRow("100 MB, JSON to its end")
        << "{\"model\": 3, \"params\": {\"16\": \"" + QByteArray(100 * 1024 * 1024, '0') + "\"}}"
        << "far larger";
}

void ProfileTest::refused()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, named);

    child<QComboBox>(window.get(), "AppLanguage")->setCurrentText("English");
    chooseModel(3);
    window->ChangeFrontendSettings();
    const DeviceValues before = windowValues(*window);
    files->openPath = writeFile(contents);
    child<QAction>(window.get(), "LoadSettingsFromFileAction")->trigger();
    QCOMPARE(notifier->messages.size(), 1);
    QCOMPARE(notifier->messages.first().icon, QMessageBox::Critical);
    QVERIFY2(notifier->messages.first().text.contains(named),
             qPrintable(notifier->messages.first().text));
    QVERIFY(windowValues(*window).ParameterStorage == before.ParameterStorage);
}

void ProfileTest::cancelledDialogsDoNothing()
{
    child<QAction>(window.get(), "SaveSettingsToFileAction")->trigger();
    child<QAction>(window.get(), "LoadSettingsFromFileAction")->trigger();
    QVERIFY(notifier->messages.isEmpty());
    QCOMPARE(files->suggestions.size(), 1);
}

void ProfileTest::unwritableFile()
{
    files->savePath = directory->filePath(QStringLiteral("missing/folder/profile.json"));
    child<QAction>(window.get(), "SaveSettingsToFileAction")->trigger();
    files->openPath = files->savePath;
    child<QAction>(window.get(), "LoadSettingsFromFileAction")->trigger();
    QCOMPARE(notifier->messages.size(), 2);
    for (const auto& message : notifier->messages) {
        QCOMPARE(message.icon, QMessageBox::Critical);
        QVERIFY(message.text.contains(files->savePath));
    }
}

// A profile read from one device in the window, written to another with quelt-cli.
void ProfileTest::savedProfileWrittenByCli()
{
    DevsimProcess first({"--model", "29", "--firmware", "fw 2.0"});
    DevsimProcess second({"--model", "29", "--firmware", "fw 2.0"});
    QVERIFY(first.started() && second.started());
    for (const QByteArray& line : HubValues)
        first.control(line);
    qputenv("QUELT_SIMULATED_PORTS", first.portName().toLocal8Bit() + ":0483:5740");
    child<QAbstractButton>(window.get(), "ConnectToDeviceBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        child<QAbstractButton>(window.get(), "DisconnectFromDeviceBtn")->isEnabled(), 10000);
    child<QAbstractButton>(window.get(), "DownloadSettingsBtn")->click();
    QTRY_COMPARE_WITH_TIMEOUT(child<QLineEdit>(window.get(), "HB5MQTTTopicName")->text(),
                              QStringLiteral("meters/hub"), 10000);
    files->savePath = directory->filePath(QStringLiteral("hub.json"));
    child<QAction>(window.get(), "SaveSettingsToFileAction")->trigger();
    const QJsonObject saved = savedParams(files->savePath);
    QCOMPARE(saved.value("94").toString(), QStringLiteral("35"));

    const CliRun set = runCli(portArgs(second, {"settings", "set", files->savePath}));
    QVERIFY2(set.exitCode == 0, qPrintable(set.err));
    const CliRun read = runCli(portArgs(second, {"settings", "get"}));
    QVERIFY2(read.exitCode == 0, qPrintable(read.err));
    // Keys, addresses and the cellular password stay each device's own.
    QJsonObject written = read.json().object().value("params").toObject();
    for (const char* own : {"57", "58", "59", "60", "61", "76"}) {
        QVERIFY2(!saved.contains(QLatin1String(own)), own);
        written.remove(QLatin1String(own));
    }
    QCOMPARE(written, saved);
}
