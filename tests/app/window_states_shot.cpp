// Saves the window as `scripts/run --demo --devices 4` shows it, in English and
// Russian, as PNG files in the folder given: while the device is first read,
// the devices dialog over the four devices, and after Disconnect.
//   window-states-shot docs
#include "app/DevicesDialog.h"
#include "app/MainWindow.h"
#include "app/PluggedDevicesModel.h"
#include "link/core/DeviceExchanger.h"
#include "tests/app/ShotMain.h"
#include "tests/support/DevsimProcess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace {

constexpr int DeviceCount = 4;
constexpr int WaitMs = 30000;

bool everyRowIdentified(const PluggedDevicesModel& devices)
{
    if (devices.rowCount() != DeviceCount)
        return false;
    for (int row = 0; row < devices.rowCount(); ++row) {
        if (devices.index(row, PluggedDevicesModel::DevEuiColumn).data().toString().isEmpty())
            return false;
    }
    return true;
}

bool shootLanguage(const QDir& out, const QString& language)
{
    // As scripts/run starts them: PK-20s with DevEUIs of their own.
    std::vector<std::unique_ptr<DevsimProcess>> fleet;
    QStringList entries;
    for (int device = 1; device <= DeviceCount; ++device) {
        fleet.push_back(std::make_unique<DevsimProcess>(QStringList{
            "--model", "1", "--dev-eui", QStringLiteral("5155454C54%1").arg(device, 6, 16, QChar('0'))}));
        if (!fleet.back()->started())
            return false;
        entries.append(fleet.back()->slavePath() + QStringLiteral(":0483:5740"));
    }
    qputenv("QUELT_SIMULATED_PORTS", entries.join(QLatin1Char(';')).toLocal8Bit());

    MainWindow window;
    auto* languages = window.findChild<QComboBox*>(QStringLiteral("AppLanguage"));
    languages->setCurrentIndex(languages->findData(language));
    window.show();
    QTest::qWait(200);
    auto* link = window.findChild<DeviceExchanger*>();
    bool reading = false;
    QObject::connect(link, &DeviceExchanger::DeviceConnected, &window, [&] {
        reading = window.grab().save(out.filePath(QStringLiteral("window-reading-%1.png").arg(language)));
    });
    QSignalSpy states(link, &DeviceExchanger::StateLoaded);
    window.findChild<QAbstractButton*>(QStringLiteral("ConnectToDeviceBtn"))->click();
    if (!states.wait(WaitMs) || !reading)
        return false;

    window.findChild<QAbstractButton*>(QStringLiteral("DevicesBtn"))->click();
    auto* dialog = window.findChild<DevicesDialog*>();
    if (!QTest::qWaitFor([dialog] { return everyRowIdentified(dialog->devices()); }, WaitMs))
        return false;
    QApplication::processEvents();
    if (!dialog->grab().save(out.filePath(QStringLiteral("devices-dialog-demo-%1.png").arg(language))))
        return false;
    dialog->reject();

    window.findChild<QAbstractButton*>(QStringLiteral("DisconnectFromDeviceBtn"))->click();
    QTest::qWait(200);
    return window.grab().save(out.filePath(QStringLiteral("window-disconnected-%1.png").arg(language)));
}

} // namespace

int main(int argc, char** argv)
{
    return runShots(argc, argv, [](const QDir& out) {
        const QTemporaryDir dataHome;
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        return shootLanguage(out, QStringLiteral("en")) && shootLanguage(out, QStringLiteral("ru"));
    });
}
