// Reads every setting of a PK-28 232 (model 3) and the full state of a DLX-1
// (model 30) from the simulated device with no latency, and prints
//  - the link's own time per request: parsing the answer, dispatching it,
//    packing and handing over the next request (timed around the receive
//    entry point, with the simulated device in-process and untimed);
//  - the wire time of the same request and answer bytes at 115200 baud;
//  - requests per second and process CPU per request against quelt-devsim
//    running as its own process over a pseudo-terminal.
#include "link/core/DeviceExchanger.h"
#include "link/core/SerialDevicePort.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/PtyPeer.h"
#include "tools/devsim/CatalogueProfile.h"
#include "tools/devsim/SimulatedDevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Rounds = 200;
constexpr double WireBitsPerByte = 10.0; // 8N1
constexpr double BaudRate = 115200.0;

class TimedExchanger : public DeviceExchanger
{
public:
    using DeviceExchanger::DeviceExchanger;
    using DeviceExchanger::ReceiveBytes;
};

void quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg)
        QTextStream(stderr) << message << '\n';
}

struct Job
{
    const char* name;
    EDeviceType model;
    bool settings; // all settings, or the full state
};

void start(DeviceExchanger& link, const Job& job)
{
    if (job.settings)
        link.LoadSettings();
    else
        link.LoadState();
}

// LoadSettings announces itself on standard output each time; keep the figures readable.
class SilencedStdout
{
public:
    SilencedStdout() : saved(dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~SilencedStdout()
    {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    SilencedStdout(const SilencedStdout&) = delete;
    SilencedStdout& operator=(const SilencedStdout&) = delete;

private:
    int saved;
};

double processCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Link's own time, with the device answering in-process and outside the timing.
void measureOwnTime(const Job& job, QTextStream& out)
{
    QString error;
    SimulatedDevice device(*catalogueProfile(job.model, "fw 2.1.0", &error));
    PtyPeer peer;
    DeviceValues values;
    values.currentDeviceType = job.model;
    TimedExchanger link(values);
    QSignalSpy done(&link, job.settings ? &DeviceExchanger::SettingsLoaded
                                        : &DeviceExchanger::StateLoaded);
    link.SearchDevice(peer.slavePath());
    while (const auto request = peer.nextRequest(300)) // identification, untimed
        for (const QByteArray& answer : device.receive(request->frame).answers)
            peer.send(answer);

    QElapsedTimer timer;
    qint64 linkNs = 0;
    qint64 wireBytes = 0;
    int requests = 0;
    for (int round = 1; round <= Rounds; ++round) {
        timer.start();
        start(link, job);
        linkNs += timer.nsecsElapsed();
        while (done.count() < round) {
            const auto request = peer.nextRequest();
            if (!request) {
                out << job.name << ": no request from the link\n";
                return;
            }
            wireBytes += request->frame.size();
            for (const QByteArray& answer : device.receive(request->frame).answers) {
                wireBytes += answer.size();
                timer.start();
                link.ReceiveBytes(answer);
                linkNs += timer.nsecsElapsed();
            }
            ++requests;
        }
    }
    const double linkUs = double(linkNs) / requests / 1000.0;
    const double wireUs = double(wireBytes) / requests * WireBitsPerByte / BaudRate * 1e6;
    out << QString("%1: %2 requests, %3 bytes per request on the wire\n")
               .arg(job.name)
               .arg(requests)
               .arg(double(wireBytes) / requests, 0, 'f', 1);
    out << QString("  link's own time per request  %1 us\n").arg(linkUs, 8, 'f', 2);
    out << QString("  wire time at 115200 baud     %1 us\n").arg(wireUs, 8, 'f', 2);
    out << QString("  share of wire time           %1 %\n").arg(100.0 * linkUs / wireUs, 8, 'f', 2);
}

// The whole path against the simulator process: event loop, port, kernel.
void measureEndToEnd(const Job& job, QTextStream& out)
{
    DevsimProcess sim({"--model", QString::number(job.model)});
    if (!sim.started()) {
        out << job.name << ": quelt-devsim did not start\n";
        return;
    }
    DeviceValues values;
    values.currentDeviceType = job.model;
    DeviceExchanger link(values, std::make_unique<SerialDevicePort>());
    QSignalSpy connected(&link, &DeviceExchanger::DeviceConnected);
    link.SearchDevice(sim.slavePath());
    if (!QTest::qWaitFor([&] { return connected.count() == 1; }, 5000)) {
        out << job.name << ": no identification\n";
        return;
    }
    QTest::qWait(200);
    const int before = sim.received().size();
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = processCpuNs();
    // A plain event loop: QTest's waits sleep between polls and would be measured.
    QEventLoop loop;
    QObject::connect(
        &link, job.settings ? &DeviceExchanger::SettingsLoaded : &DeviceExchanger::StateLoaded,
        &loop, &QEventLoop::quit);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    for (int round = 1; round <= Rounds; ++round) {
        start(link, job);
        watchdog.start(10000);
        if (loop.exec() != 0) {
            out << job.name << ": the simulator stopped answering\n";
            return;
        }
    }
    const double cpuNs = processCpuNs() - cpuStart;
    const qint64 wallNs = wall.nsecsElapsed();
    const int requests = sim.received().size() - before;
    out << QString("  against quelt-devsim          %1 requests/s, %2 us CPU of this process "
                   "per request\n")
               .arg(requests * 1e9 / double(wallNs), 0, 'f', 0)
               .arg(cpuNs / requests / 1000.0, 0, 'f', 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    QTextStream out(stdout);
    const Job jobs[] = {{"all settings of PK-28 232 (model 3)", PK28_232, true},
                        {"full state of DLX-1 (model 30)", DLX1, false}};
    out << "link_bench: " << Rounds << " rounds each, no simulated latency\n";
    for (const Job& job : jobs) {
        QString figures;
        QTextStream report(&figures);
        {
            SilencedStdout silenced;
            measureOwnTime(job, report);
            measureEndToEnd(job, report);
        }
        out << figures;
        out.flush();
    }
    return 0;
}
