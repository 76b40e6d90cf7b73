// Prints how long the settings form takes to fill its largest page from storage
// and to store it back, and how long the configurator takes from launch to its
// first shown window next to a bare window of the same size, step by step.
//
//   settings_bench            both measurements (runs itself for the launches)
//   settings_bench --launch window|bare STEADY_NS   one launch, for the measuring parent

#include "app/ApplicationLook.h"
#include "app/MainWindow.h"
#include "app/StartTrace.h"
#include "params/core/DeviceValues.h"
#include "params/core/ModelTable.h"
#include "params/widgets/SettingsBinder.h"
#include "tests/app/WindowBindings.h"
#include "tests/support/SilentNotifier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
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

// A launched child's figures: its steps since its main() began and its whole time.
struct Launch
{
    std::map<QString, double> stepMs; // each step's own time, "main" for exec to main()
    std::vector<QString> order;       // the steps in the order they came
    double shownMs = 0;               // from launch to the window exposed
    double exitMs = 0;                // from launch to the process's end
};

double msSince(qint64 steadyNs)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - steadyNs) /
           1e6;
}

qint64 steadyNowNs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

// Starts as the configurator's main() does (or as a bare Qt Widgets program), waits
// for the window to be exposed and prints its steps for the measuring parent. The
// steady clock is one for all processes, so the parent's launch time is comparable.
int launch(const QString& kind, qint64 launchedNs, int argc, char* argv[])
{
    const double toMain = msSince(launchedNs);
    StartTrace::begin();
    QApplication app(argc, argv);
    StartTrace::mark("application");
    std::unique_ptr<QMainWindow> window;
    if (kind == QLatin1String("bare")) {
        window = std::make_unique<QMainWindow>();
        window->resize(1280, 800);
    } else {
        applyApplicationLook(app);
        StartTrace::mark("look");
        window = std::make_unique<MainWindow>(std::make_shared<SilentNotifier>());
    }
    window->show();
    StartTrace::mark("show");
    const bool exposed = QTest::qWaitForWindowExposed(window.get());
    StartTrace::mark("exposed");
    std::printf("step %.3f main\n", toMain);
    double previous = 0;
    for (const StartTrace::Mark& mark : StartTrace::marks()) {
        std::printf("step %.3f %s\n", mark.ms - previous, qPrintable(mark.step));
        previous = mark.ms;
    }
    std::printf("shown %.3f\n", msSince(launchedNs));
    return exposed ? 0 : 1;
}

Launch launchOnce(const QString& kind)
{
    Launch result;
    QProcess child;
    const qint64 launched = steadyNowNs();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--launch"), kind, QString::number(launched)});
    child.waitForFinished(-1);
    result.exitMs = msSince(launched);
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() >= 3 && words[0] == "step") {
            const QString step =
                QString::fromLatin1(line.mid(words[0].size() + words[1].size() + 2));
            result.stepMs[step] = words[1].toDouble();
            result.order.push_back(step);
        } else if (words.size() == 2 && words[0] == "shown") {
            result.shownMs = words[1].toDouble();
        }
    }
    return result;
}

double medianOf(const std::vector<Launch>& launches, const std::function<double(const Launch&)>& of)
{
    std::vector<double> values;
    for (const Launch& one : launches)
        values.push_back(of(one));
    return median(values);
}

// Each step's median next to the bare window's, and its share of the configurator's
// launch to shown window.
void printLaunches(const std::vector<Launch>& bare, const std::vector<Launch>& window)
{
    const double bareShown = medianOf(bare, [](const Launch& l) { return l.shownMs; });
    const double shown = medianOf(window, [](const Launch& l) { return l.shownMs; });
    std::printf("launch to shown window, step by step (medians of %d):\n", int(window.size()));
    std::printf("  %-22s %9s %14s %7s\n", "step", "bare ms", "configurator", "share");
    for (const QString& step : window.front().order) {
        const auto stepOf = [&step](const Launch& l) {
            const auto found = l.stepMs.find(step);
            return found == l.stepMs.end() ? 0.0 : found->second;
        };
        const double ms = medianOf(window, stepOf);
        const bool inBare = bare.front().stepMs.count(step) > 0;
        std::printf("  %-22s %9s %14.1f %6.1f%%\n", qPrintable(step),
                    inBare ? qPrintable(QString::number(medianOf(bare, stepOf), 'f', 1)) : "-", ms,
                    100.0 * ms / shown);
    }
    std::printf("launch to first shown window: bare %.0f ms, configurator %.0f ms, ratio %.2f\n",
                bareShown, shown, shown / bareShown);
    const double bareExit = medianOf(bare, [](const Launch& l) { return l.exitMs; });
    const double exit = medianOf(window, [](const Launch& l) { return l.exitMs; });
    std::printf("launch to exit after it:      bare %.0f ms, configurator %.0f ms, ratio %.2f\n",
                bareExit, exit, exit / bareExit);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && QString::fromLatin1(argv[1]) == QLatin1String("--launch"))
        return launch(QString::fromLatin1(argv[2]), QByteArray(argv[3]).toLongLong(), argc, argv);

    QApplication app(argc, argv);
    MainWindow window(std::make_shared<SilentNotifier>());
    DeviceValues values = DefaultValues();
    SettingsBinder binder(windowBindings(window), values);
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
    std::vector<Launch> bare;
    std::vector<Launch> configurator;
    for (int i = 0; i < launches; ++i) {
        bare.push_back(launchOnce(QStringLiteral("bare")));
        configurator.push_back(launchOnce(QStringLiteral("window")));
    }
    printLaunches(bare, configurator);
    return 0;
}
