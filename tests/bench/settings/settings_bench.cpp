// Prints how long the settings form takes to fill its largest page from storage
// and to store it back, and how long the configurator takes from launch to its
// first shown window next to a bare window of the same size.
//
//   settings_bench            both measurements (runs itself for the launches)
//   settings_bench --launch window|bare   one launch, for the measuring parent

#include "app/MainWindow.h"
#include "params/core/DeviceValues.h"
#include "params/core/ModelTable.h"
#include "params/widgets/SettingsBinder.h"
#include "tests/support/SilentNotifier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Run> double medianMs(int runs, Run run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

int launch(const QString& kind, int argc, char* argv[])
{
    QApplication app(argc, argv);
    std::unique_ptr<QMainWindow> window;
    if (kind == QLatin1String("bare")) {
        window = std::make_unique<QMainWindow>();
        window->resize(1280, 800);
    } else {
        window = std::make_unique<MainWindow>(std::make_shared<SilentNotifier>());
    }
    window->show();
    return QTest::qWaitForWindowExposed(window.get()) ? 0 : 1;
}

double launchMs(const QString& kind)
{
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(QCoreApplication::applicationFilePath(), {"--launch", kind});
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && QString::fromLatin1(argv[1]) == QLatin1String("--launch"))
        return launch(QString::fromLatin1(argv[2]), argc, argv);

    QApplication app(argc, argv);
    MainWindow window(std::make_shared<SilentNotifier>());
    DeviceValues values = DefaultValues();
    SettingsBinder binder(window.findChild<QTabWidget*>(QStringLiteral("tabWidget")), values);
    SettingsPage largest = SettingsPage::LoRaWAN;
    for (int page = 0; page < SettingsPageCount; ++page) {
        if (binder.fields(SettingsPage(page)).size() > binder.fields(largest).size())
            largest = SettingsPage(page);
    }
    const int runs = 200;
    std::printf("largest page: %d, %d fields\n", int(largest), int(binder.fields(largest).size()));
    std::printf("fill the page from storage:   %.3f ms (median of %d)\n",
                medianMs(runs, [&] { binder.fillPage(largest); }), runs);
    std::printf("store the page into storage:  %.3f ms\n",
                medianMs(runs, [&] { binder.storePage(largest); }));
    std::printf("fill every page (window):     %.3f ms\n",
                medianMs(runs, [&] { window.ChangeFrontendSettings(); }));
    std::printf("store after an edit (window): %.3f ms\n",
                medianMs(runs, [&] { window.ChangeBackendSettings(); }));

    const int launches = 9;
    std::vector<double> bare;
    std::vector<double> configurator;
    for (int i = 0; i < launches; ++i) {
        bare.push_back(launchMs(QStringLiteral("bare")));
        configurator.push_back(launchMs(QStringLiteral("window")));
    }
    std::printf("launch to first shown window: bare %.0f ms, configurator %.0f ms, ratio %.2f "
                "(medians of %d)\n",
                median(bare), median(configurator), median(configurator) / median(bare), launches);
    return 0;
}
