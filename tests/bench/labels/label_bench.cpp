// Composes the 600 dpi labels of every model many times and reads each back as
// the check before printing does. Prints, per label, the size, the first
// composition (artwork decoded from the resources), the mean composition, and
// the mean and slowest read-back. Goals: composing under 50 ms a label, reading
// back under 30 ms; nothing here fails on the figures.

#include "params/core/DeviceCatalogue.h"
#include "production/labels/LabelCheck.h"
#include "production/labels/LabelComposer.h"

#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Dpi = 600;
constexpr int Rounds = 10;
// The DW10's Orba label has a code of its own that no device reports.
constexpr int DW10OrbaLabel = 17;
const QString devEui = QStringLiteral("70B3D5E75E001234");
const QString keyText = QStringLiteral("DevEUI=70B3D5E75E001234\nAppEUI=A1A2A3A4A5A6A7A8\n"
                                       "AppKey=00112233445566778899AABBCCDDEEFF\n");

struct Case
{
    QString name;
    std::function<QImage()> compose;
    LabelCheck::Codes codes;
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time of this thread: on a machine shared with other work the wall
// clock counts their turns too.
double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (int model = 1; model <= 50; ++model) {
        if (!IsDeviceTypeCode(model) && model != DW10OrbaLabel)
            continue;
        all.push_back({QStringLiteral("front, model %1").arg(model),
                       [model] { return LabelComposer::frontLabel(devEui, devEui, Dpi, model); },
                       LabelCheck::frontCodes(devEui, devEui, model)});
    }
    for (int model : {1, 6, 8, 14}) {
        all.push_back({QStringLiteral("information, model %1").arg(model),
                       [model] { return LabelComposer::devInfoLabel(keyText, Dpi, model, "fw"); },
                       LabelCheck::qrCodes(keyText)});
    }
    all.push_back({QStringLiteral("keys"),
                   [] { return LabelComposer::keysLabel(keyText, Dpi, "fw"); },
                   LabelCheck::qrCodes(keyText)});
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream out(stdout);
    out << "label                 size (dots)  compose first  mean ms   read mean  slowest ms  "
           "read cpu ms\n";
    double slowestRead = 0;
    double slowestCpu = 0;
    for (const Case& item : cases()) {
        const Clock::time_point firstStart = Clock::now();
        const QImage first = item.compose(); // loads fonts and artwork once
        const double firstMs = millisecondsSince(firstStart);
        double composing = 0;
        double reading = 0;
        double slowest = 0;
        double cpu = 0;
        bool readable = true;
        for (int round = 0; round < Rounds; ++round) {
            const Clock::time_point start = Clock::now();
            const QImage label = item.compose();
            composing += millisecondsSince(start);
            const Clock::time_point readStart = Clock::now();
            const double cpuStart = threadCpuMilliseconds();
            readable = LabelCheck::problem(label, item.codes).isEmpty() && readable;
            cpu += threadCpuMilliseconds() - cpuStart;
            const double ms = millisecondsSince(readStart);
            reading += ms;
            slowest = std::max(slowest, ms);
        }
        slowestRead = std::max(slowestRead, slowest);
        slowestCpu = std::max(slowestCpu, cpu / Rounds);
        out << QStringLiteral("%1 %2 x %3%4 %5 %6 %7 %8%9\n")
                   .arg(item.name, -21)
                   .arg(first.width(), 5)
                   .arg(first.height(), -4)
                   .arg(firstMs, 14, 'f', 2)
                   .arg(composing / Rounds, 9, 'f', 2)
                   .arg(reading / Rounds, 10, 'f', 2)
                   .arg(slowest, 11, 'f', 2)
                   .arg(cpu / Rounds, 12, 'f', 2)
                   .arg(readable ? QString() : QStringLiteral("  UNREADABLE"));
    }
    out << QStringLiteral("slowest read-back %1 ms (processor: mean of the slowest label %2 ms); "
                          "goals: composing under 50 ms, reading back under 30 ms a label\n")
               .arg(slowestRead, 0, 'f', 2)
               .arg(slowestCpu, 0, 'f', 2);
    return 0;
}
