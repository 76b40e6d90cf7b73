// Pictures of the window's devices dialog in the middle of a run, in both
// languages: four simulated devices at different line speeds, one of them of
// another model, beside the main connection's device shown busy; and of the
// window's tool bar at its first size, where every text must show whole.
//
//   devices_shots DIR      (devices-dialog-LANG.png, toolbar-configuration-LANG.png)

#include "app/ApplicationLook.h"
#include "app/DevicesDialog.h"
#include "app/MainWindow.h"
#include "app/PluggedDevicesModel.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/SilentNotifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "devices_shots: %s\n", what);
    std::exit(1);
}

QString eui(int n)
{
    return QStringLiteral("70B3D5E75E0002%1").arg(n, 2, 10, QLatin1Char('0'));
}

// One picture: the window connected to its device, the dialog over four more.
void shoot(const QDir& dir, const QString& suffix)
{
    DevsimProcess held({"--dev-eui", eui(0)});
    std::vector<std::unique_ptr<DevsimProcess>> fleet;
    const QList<QStringList> lines{
        {"--baud", "9600"}, {"--baud", "4800"}, {"--model", "7"}, {"--baud", "2400"}};
    QStringList entries;
    for (int i = 0; i < lines.size(); ++i) {
        fleet.push_back(
            std::make_unique<DevsimProcess>(QStringList{"--dev-eui", eui(i + 1)} + lines[i]));
        if (!fleet.back()->started())
            fail("a simulator did not start");
        entries.append(fleet.back()->slavePath() + QStringLiteral(":0483:5740"));
    }
    if (!held.started())
        fail("a simulator did not start");
    qputenv("QUELT_SIMULATED_PORTS", held.slavePath().toLocal8Bit() + ":0483:5740");

    MainWindow window(std::make_shared<SilentNotifier>());
    auto* languages = window.findChild<QComboBox*>(QStringLiteral("AppLanguage"));
    languages->setCurrentIndex(languages->findData(suffix));
    window.show();
    auto* disconnect =
        window.findChild<QAbstractButton*>(QStringLiteral("DisconnectFromDeviceBtn"));
    window.findChild<QAbstractButton*>(QStringLiteral("ConnectToDeviceBtn"))->click();
    if (!QTest::qWaitFor([disconnect] { return disconnect->isEnabled(); }, 10000))
        fail("the window did not connect");
    QApplication::processEvents();
    if (!window.findChild<QWidget*>(QStringLiteral("frame"))
             ->grab()
             .save(dir.filePath(QStringLiteral("toolbar-configuration-%1.png").arg(suffix))))
        fail("the picture was not written");
    entries.prepend(held.slavePath() + QStringLiteral(":0483:5740"));
    qputenv("QUELT_SIMULATED_PORTS", entries.join(QLatin1Char(';')).toLocal8Bit());

    window.findChild<QAbstractButton*>(QStringLiteral("DevicesBtn"))->click();
    auto* dialog = window.findChild<DevicesDialog*>();
    PluggedDevicesModel& devices = dialog->devices();
    const auto allChecked = [&] {
        for (int row = 0; row < devices.rowCount(); ++row)
            devices.setData(devices.index(row, 0), Qt::Checked, Qt::CheckStateRole);
        return devices.checkedCount() == int(fleet.size());
    };
    if (!QTest::qWaitFor(allChecked, 30000))
        fail("the devices were not identified");

    QTemporaryDir profileDir;
    QFile profile(profileDir.filePath(QStringLiteral("PK20.json")));
    profile.open(QIODevice::WriteOnly);
    profile.write(R"({"model": 1, "params": {"10": "01", "12": "00", "16": "02"}})");
    profile.close();
    if (!dialog->loadProfile(profile.fileName()) || !dialog->applyProfile())
        fail("the profile was not applied");
    // Mid-run: the fastest device verified, the slowest still being written.
    const auto outcome = [&](int row) {
        return devices.index(row, PluggedDevicesModel::OutcomeColumn).data().toString();
    };
    if (!QTest::qWaitFor([&] { return !outcome(1).isEmpty(); }, 30000))
        fail("the run did not get on");
    QApplication::processEvents();
    if (!dialog->grab().save(dir.filePath(QStringLiteral("devices-dialog-%1.png").arg(suffix))))
        fail("the picture was not written");
    if (!QTest::qWaitFor([&] { return !devices.running(); }, 60000))
        fail("the run did not end");
    dialog->reject();
}

} // namespace

int main(int argc, char* argv[])
{
    useRasterDrawing();
    QApplication app(argc, argv);
    applyApplicationLook(app);
    if (argc != 2)
        fail("usage: devices_shots DIR");
    QLoggingCategory::setFilterRules(QStringLiteral("quelt.*.debug=false"));
    // The run's backups go to a folder of its own.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    shoot(dir, QStringLiteral("ru"));
    shoot(dir, QStringLiteral("en"));
    return 0;
}
