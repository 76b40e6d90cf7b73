// Prints how long the settings form takes to fill its largest page from storage
// and to store it back, and how long the configurator takes from launch to its
// first shown window next to bare windows of the same size, step by step:
//   bare          a QMainWindow as Qt makes it by default;
//   bare raster   the same, drawing with the processor alone as the configurator does;
//   same widgets  a raster window holding about as many widgets of the kinds the
//                 configurator's pages hold (every page exists from the start), with
//                 no logic: the floor for any window of that size.
//
//   settings_bench            both measurements (runs itself for the launches)
//   settings_bench --launch window|bare|bare-raster|same-widgets STEADY_NS
//                             one launch, for the measuring parent

#include "app/ApplicationLook.h"
#include "app/MainWindow.h"
#include "app/StartTrace.h"
#include "params/core/DeviceValues.h"
#include "params/core/ModelTable.h"
#include "params/widgets/SettingsBinder.h"
#include "tests/app/WindowBindings.h"
#include "tests/support/SilentNotifier.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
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
    int widgets = 0;                  // in the shown window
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

// Pages of group boxes in the numbers of the configurator's window: 22 scroll pages of
// 4 groups, each with 6 labels, 2 lists and a line, and a column of 20 page buttons.
void buildSameWidgets(QMainWindow& window)
{
    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    auto* column = new QVBoxLayout;
    row->addLayout(column);
    auto* stack = new QStackedWidget;
    row->addWidget(stack, 1);
    for (int page = 0; page < 22; ++page) {
        if (page < 20)
            column->addWidget(new QToolButton);
        auto* contents = new QWidget;
        auto* groups = new QGridLayout(contents);
        for (int group = 0; group < 4; ++group) {
            auto* box = new QGroupBox(QStringLiteral("Group %1").arg(group));
            auto* fields = new QGridLayout(box);
            for (int field = 0; field < 3; ++field) {
                fields->addWidget(new QLabel(QStringLiteral("Field number %1:").arg(field)), field,
                                  0);
                fields->addWidget(field < 2 ? static_cast<QWidget*>(new QComboBox) : new QLineEdit,
                                  field, 1);
                fields->addWidget(new QLabel(QStringLiteral("unit")), field, 2);
            }
            groups->addWidget(box, group / 2, group % 2);
        }
        auto* area = new QScrollArea;
        area->setWidget(contents);
        area->setWidgetResizable(true);
        stack->addWidget(area);
    }
    window.setCentralWidget(central);
}

// Starts as the configurator's main() does (or as one of the reference windows), waits
// for the window to be exposed and prints its steps for the measuring parent. The
// steady clock is one for all processes, so the parent's launch time is comparable.
int launch(const QString& kind, qint64 launchedNs, int argc, char* argv[])
{
    const double toMain = msSince(launchedNs);
    StartTrace::begin();
    if (kind != QLatin1String("bare"))
        useRasterDrawing();
    QApplication app(argc, argv);
    StartTrace::mark("application");
    std::unique_ptr<QMainWindow> window;
    if (kind != QLatin1String("window")) {
        window = std::make_unique<QMainWindow>();
        window->resize(1280, 800);
        if (kind == QLatin1String("same-widgets")) {
            applyApplicationLook(app);
            buildSameWidgets(*window);
            StartTrace::mark("window built");
        }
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
    std::printf("widgets %d\n", int(QApplication::allWidgets().size()));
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
        } else if (words.size() == 2 && words[0] == "widgets") {
            result.widgets = words[1].toInt();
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

double shownMs(const Launch& launch)
{
    return launch.shownMs;
}

double exitMs(const Launch& launch)
{
    return launch.exitMs;
}

// A window the configurator is measured against.
struct Reference
{
    const char* name;
    QString kind; // for --launch
    std::vector<Launch> launches;
};

void printRatios(const char* what, const std::vector<Reference>& references,
                 const std::vector<Launch>& window, double (*of)(const Launch&))
{
    const double windowMs = medianOf(window, of);
    for (const Reference& reference : references) {
        const double referenceMs = medianOf(reference.launches, of);
        std::printf("%-29s %-12s %4.0f ms, configurator %4.0f ms, ratio %.2f\n",
                    &reference == &references.front() ? what : "", reference.name, referenceMs,
                    windowMs, windowMs / referenceMs);
    }
}

// Each step's median next to the references', and its share of the configurator's
// launch to shown window.
void printLaunches(const std::vector<Reference>& references, const std::vector<Launch>& window)
{
    const double shown = medianOf(window, shownMs);
    std::printf("launch to shown window, step by step (medians of %d):\n", int(window.size()));
    std::printf("  %-22s", "step");
    for (const Reference& reference : references)
        std::printf(" %12s", reference.name);
    std::printf(" %12s %7s\n", "configurator", "share");
    for (const QString& step : window.front().order) {
        const auto stepOf = [&step](const Launch& l) {
            const auto found = l.stepMs.find(step);
            return found == l.stepMs.end() ? 0.0 : found->second;
        };
        std::printf("  %-22s", qPrintable(step));
        for (const Reference& reference : references) {
            const bool has = reference.launches.front().stepMs.count(step) > 0;
            std::printf(" %12s", has ? qPrintable(QString::number(
                                           medianOf(reference.launches, stepOf), 'f', 1))
                                     : "-");
        }
        const double ms = medianOf(window, stepOf);
        std::printf(" %12.1f %6.1f%%\n", ms, 100.0 * ms / shown);
    }
    std::printf("  %-22s", "widgets shown");
    for (const Reference& reference : references)
        std::printf(" %12d", reference.launches.front().widgets);
    std::printf(" %12d\n", window.front().widgets);
    printRatios("launch to first shown window:", references, window, shownMs);
    printRatios("launch to exit after it:", references, window, exitMs);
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
    std::vector<Reference> references{{"bare", QStringLiteral("bare"), {}},
                                      {"bare raster", QStringLiteral("bare-raster"), {}},
                                      {"same widgets", QStringLiteral("same-widgets"), {}}};
    std::vector<Launch> configurator;
    for (int i = 0; i < launches; ++i) {
        for (Reference& reference : references)
            reference.launches.push_back(launchOnce(reference.kind));
        configurator.push_back(launchOnce(QStringLiteral("window")));
    }
    printLaunches(references, configurator);
    return 0;
}
