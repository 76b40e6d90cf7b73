#include "tests/app/MainWindowFirmwareTest.h"

#include "app/MainWindow.h"
#include "link/core/DeviceExchanger.h"
#include "link/widgets/FirmwareUpdWindow.h"
#include "params/core/DeviceHistory.h"
#include "tests/app/RecordingNotifier.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/FirmwareImage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char* const SimulatedPorts = "QUELT_SIMULATED_PORTS";
const QString SimulatorDevEui = QStringLiteral("5155454C54000001");
constexpr int FileSize = 2000;
constexpr int UpdateWaitMs = 20000;

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    return writeFirmwareFile(dir, QStringLiteral("device.qbf"), bytes);
}

} // namespace

void MainWindowFirmwareTest::init()
{
    notifier = std::make_shared<RecordingNotifier>();
    window = std::make_unique<MainWindow>(notifier);
    window->findChild<QComboBox*>("AppLanguage")->setCurrentText("English");
    chooserCalls = 0;
    chosenPath.clear();
    window->SetFirmwareFileChooser([this](QWidget*) {
        ++chooserCalls;
        return chosenPath;
    });
}

void MainWindowFirmwareTest::cleanup()
{
    window.reset();
    qunsetenv(SimulatedPorts);
}

void MainWindowFirmwareTest::connectTo(const QString& port, int model)
{
    qputenv(SimulatedPorts, port.toLocal8Bit() + ":0483:5740");
    auto* models = window->findChild<QComboBox*>("DeviceModel");
    models->setCurrentIndex(models->findData(model));
    auto* ports = window->findChild<QComboBox*>("DeviceCOM");
    ports->setCurrentIndex(ports->findData(port));
    window->findChild<QAbstractButton*>("ConnectToDeviceBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        window->findChild<QAbstractButton*>("DisconnectFromDeviceBtn")->isEnabled(), 10000);
}

void MainWindowFirmwareTest::updateWithDevice_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("PK-20, whole file") << 1;
    QTest::newRow("GX-3, chunks on an echoing line") << 28;
}

void MainWindowFirmwareTest::updateWithDevice()
{
    QFETCH(int, model);
    DevsimProcess sim({"--model", QString::number(model), "--fw-size", QString::number(FileSize)});
    QVERIFY(sim.started());
    QTemporaryDir dir;
    chosenPath = writeFile(dir, firmwareImage(FileSize));
    connectTo(sim.portName(), model);

    window->findChild<QAbstractButton*>("UpdateFirmwareBtn")->click();
    QCOMPARE(chooserCalls, 1);
    QVERIFY(notifier->messages.isEmpty()); // connected: no question
    auto* progress = window->findChild<FirmwareUpdWindow*>();
    QVERIFY(progress);
    auto* bar = progress->findChild<QProgressBar*>("progressBar");
    auto* ok = progress->findChild<QAbstractButton*>("OkButton");
    auto* text = progress->findChild<QLabel*>("TextInfo");
    QTRY_COMPARE_WITH_TIMEOUT(text->text(), QString("Frimware uploading done, device disconnected"),
                              UpdateWaitMs);
    QVERIFY(progress->isVisible());
    QCOMPARE(bar->value(), 100);
    QVERIFY(ok->isEnabled());
    QCOMPARE(sim.received(2).size(), 1); // one command, code 2
    QVERIFY(sim.received(2).first().line.endsWith(" 2"));
    const QString taken = firmwareTakenLine(firmwareImage(FileSize));
    QStringList trace;
    QTRY_VERIFY2_WITH_TIMEOUT((trace += sim.takeLines()).contains(taken),
                              qPrintable(trace.join('|')), 2000);
    QVERIFY(window->findChild<QAbstractButton*>("ConnectToDeviceBtn")->isEnabled());
    ok->click();
    QVERIFY(progress->isHidden());
}

void MainWindowFirmwareTest::withoutDevice_data()
{
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("no: nothing more") << false;
    QTest::newRow("yes: the file is chosen") << true;
}

void MainWindowFirmwareTest::withoutDevice()
{
    QFETCH(bool, answerYes);
    QTemporaryDir dir;
    chosenPath = writeFile(dir, firmwareImage(FileSize));
    notifier->answerYes = answerYes;
    window->findChild<QAbstractButton*>("UpdateFirmwareBtn")->click();
    QCOMPARE(notifier->messages.size(), 1);
    QCOMPARE(notifier->messages.first().icon, QMessageBox::Question);
    QCOMPARE(notifier->messages.first().title, QString("Device not connected"));
    QCOMPARE(notifier->messages.first().text,
             QString("Device is not connected yet. Upload firmware to device after connection?"));
    QCOMPARE(chooserCalls, answerYes ? 1 : 0);
}

void MainWindowFirmwareTest::fileThatCannotBeSent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("cancelled") << "cancel"
                               << "";
    QTest::newRow("missing") << "missing"
                             << "Can't open file";
    QTest::newRow("directory") << "directory"
                               << "Can't open file";
    QTest::newRow("empty") << "empty"
                           << "The firmware file is empty";
    QTest::newRow("read-only is fine") << "read-only"
                                       << "";
    QTest::newRow("larger than 16 MB") << "too large"
                                       << "The firmware file is larger than 16 MB";
}

void MainWindowFirmwareTest::fileThatCannotBeSent()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    DevsimProcess sim({"--model", "1"});
    QVERIFY(sim.started());
    QTemporaryDir dir;
    chosenPath = writeFile(dir, kind == "empty" ? QByteArray() : firmwareImage(FileSize));
    if (kind == "cancel")
        chosenPath.clear();
    if (kind == "missing")
        QFile::remove(chosenPath);
    if (kind == "directory") {
        QFile::remove(chosenPath);
        QVERIFY(QDir(dir.path()).mkdir("device.qbf"));
    }
    if (kind == "read-only")
        QVERIFY(QFile::setPermissions(chosenPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    if (kind == "too large")
        QVERIFY(QFile(chosenPath).resize(16 * 1024 * 1024 + 1));
    connectTo(sim.portName(), 1);

    window->findChild<QAbstractButton*>("UpdateFirmwareBtn")->click();
    QCOMPARE(chooserCalls, 1);
    if (!message.isEmpty()) {
        QCOMPARE(notifier->messages.size(), 1);
        QCOMPARE(notifier->messages.first().icon, QMessageBox::Critical);
        QCOMPARE(notifier->messages.first().title, QString("Error"));
        QCOMPARE(notifier->messages.first().text, message);
    } else {
        QVERIFY(notifier->messages.isEmpty());
    }
    // Only a usable file switches the device.
    const bool switches = kind == "read-only";
    if (switches)
        QVERIFY(sim.waitForReceived(1, 2, UpdateWaitMs)); // after the settings backup
    else
        QTest::qWait(500);
    QCOMPARE(sim.received(2).size(), switches ? 1 : 0);
}

void MainWindowFirmwareTest::recoverFromBootloader_data()
{
    QTest::addColumn<bool>("killedMidUpdate");
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("found in its bootloader, brought back") << false << true;
    QTest::newRow("pulled mid-update, plugged in again, brought back") << true << true;
    QTest::newRow("found in its bootloader, left alone") << false << false;
}

void MainWindowFirmwareTest::recoverFromBootloader()
{
    QFETCH(bool, killedMidUpdate);
    QFETCH(bool, answerYes);
    // The link's waits a quarter as long as the device's.
    window->findChild<DeviceExchanger*>()->setTimeouts(LinkTimeouts().scaled(0.25));
    QTemporaryDir dir;
    chosenPath = writeFile(dir, firmwareImage(FileSize));
    auto* progress = window->findChild<FirmwareUpdWindow*>();
    auto* bar = progress->findChild<QProgressBar*>("progressBar");
    auto* text = progress->findChild<QLabel*>("TextInfo");
    auto* ok = progress->findChild<QAbstractButton*>("OkButton");
    const QStringList simulator{"--model", "1", "--fw-size", QString::number(FileSize)};
    std::unique_ptr<DevsimProcess> sim;
    if (killedMidUpdate) {
        // The bootloader hangs after its first report; the cable is pulled then.
        sim = std::make_unique<DevsimProcess>(simulator + QStringList{"--fw-stall", "1500"});
        QVERIFY(sim->started());
        connectTo(sim->portName(), 1);
        window->findChild<QAbstractButton*>("UpdateFirmwareBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, UpdateWaitMs);
        sim->kill();
        QTRY_COMPARE_WITH_TIMEOUT(text->text(),
                                  QString("Connection with device is lost during the upload. "
                                          "Plug the device in again and upload the firmware "
                                          "again to bring it back"),
                                  UpdateWaitMs);
        QVERIFY(ok->isEnabled());
        ok->click();
        QVERIFY(window->findChild<QAbstractButton*>("ConnectToDeviceBtn")->isEnabled());
    }
    // Plugged in (again): the device comes up in its bootloader.
    const int backups = int(DeviceHistory().entries(SimulatorDevEui).size());
    sim = std::make_unique<DevsimProcess>(simulator + QStringList{"--in-bootloader"});
    QVERIFY(sim->started());
    notifier->messages.clear();
    notifier->answerYes = answerYes;
    chooserCalls = 0;
    qputenv(SimulatedPorts, sim->portName().toLocal8Bit() + ":0483:5740");
    window->findChild<QAbstractButton*>("ConnectToDeviceBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!notifier->messages.isEmpty(), 5000);
    QCOMPARE(notifier->messages.first().icon, QMessageBox::Question);
    QCOMPARE(notifier->messages.first().title, QString("Device in bootloader"));
    // It has no settings to read: the user is told none are kept, and none are.
    QVERIFY(notifier->messages.first().text.contains("no backup of them is made"));
    QCOMPARE(chooserCalls, answerYes ? 1 : 0);
    if (!answerYes) {
        QTest::qWait(500);
        QCOMPARE(sim->takeLines().indexOf(QRegularExpression("^firmware ")), -1);
        QVERIFY(window->findChild<QAbstractButton*>("ConnectToDeviceBtn")->isEnabled());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(text->text(), QString("Frimware uploading done, device disconnected"),
                              UpdateWaitMs);
    QCOMPARE(bar->value(), 100);
    const QString taken = firmwareTakenLine(firmwareImage(FileSize));
    QStringList trace;
    QTRY_VERIFY2_WITH_TIMEOUT((trace += sim->takeLines()).contains(taken),
                              qPrintable(trace.join('|')), 2000);
    QCOMPARE(int(DeviceHistory().entries(SimulatorDevEui).size()), backups);
    ok->click();
    // The new firmware runs: an ordinary connection finds it.
    connectTo(sim->portName(), 1);
}
