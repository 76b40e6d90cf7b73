// Applies a PK-28 232 (model 3) profile to 1, 4 and 8 simulated devices at
// once, each simulator pacing its line at 115200 baud, and prints the time of
// each run and its ratio to the single device's (goal: 8 devices at most 1.25
// times one). Each round writes other values than the last, so every run reads,
// writes and reads back. Prints figures; asserts nothing.
#include "link/fleet/FleetRun.h"
#include "params/core/DeviceHistory.h"
#include "tests/support/DevsimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>
#include <vector>

namespace {

constexpr int Rounds = 2;
constexpr uint8_t Pk28 = 3;

// Milliseconds of one apply to `count` fresh simulators; -1 when one failed.
qint64 applyOnce(int count, int round, DeviceHistory& history)
{
    std::vector<std::unique_ptr<DevsimProcess>> simulators;
    QList<FleetTarget> targets;
    for (int i = 0; i < count; ++i) {
        simulators.push_back(std::make_unique<DevsimProcess>(QStringList{
            "--model", "3", "--baud", "115200", "--dev-eui",
            QStringLiteral("70B3D5E75E00%1").arg(i + round * 16, 4, 16, QLatin1Char('0'))}));
        if (!simulators.back()->started())
            return -1;
        targets.append({simulators.back()->slavePath(), std::nullopt});
    }
    const SettingsValues wanted{{16, QByteArray(1, char(1 + round % 3))},
                                {12, QByteArray(1, char(round % 2))}};
    FleetRun run(targets);
    QElapsedTimer clock;
    clock.start();
    run.start([&](FleetDevice& device) { device.apply(Pk28, wanted, &history); });
    run.wait();
    const qint64 elapsed = clock.elapsed();
    for (const FleetDevice* device : run.devices()) {
        if (device->outcome() != FleetDevice::Outcome::Verified)
            return -1;
    }
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("quelt.link.debug=false"));
    QTemporaryDir historyRoot;
    DeviceHistory history(historyRoot.path());
    QTextStream out(stdout);
    out << "fleet apply, PK-28 232 profile, lines paced at 115200 baud, best of " << Rounds
        << " rounds\n";
    qint64 single = 0;
    for (const int count : {1, 4, 8}) {
        qint64 best = -1;
        for (int round = 0; round < Rounds; ++round) {
            const qint64 ms = applyOnce(count, round, history);
            if (ms >= 0 && (best < 0 || ms < best))
                best = ms;
        }
        if (count == 1)
            single = best;
        out << QStringLiteral("%1 device(s): %2 ms").arg(count, 2).arg(best, 6);
        if (single > 0 && best > 0)
            out << QStringLiteral("   %1 x one device")
                       .arg(double(best) / double(single), 0, 'f', 2);
        out << Qt::endl;
    }
    return 0;
}
