// The read-back that closes every verified write, for the model with the most
// settings (PK-28 232, model 3), against quelt-devsim pacing its line at
// 115200 baud: prints the time the read-back takes and the time its request
// and answer bytes need on such a line, and their ratio (goal: at most 1.1).
#include "link/core/DeviceExchanger.h"
#include "link/core/SerialDevicePort.h"
#include "link/core/VerifiedWrite.h"
#include "params/core/ModelParameters.h"
#include "tests/support/DevsimProcess.h"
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
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Rounds = 5;
constexpr int BaudRate = 115200;
constexpr double BitsPerByte = 10.0; // 8N1
constexpr uint16_t ChangedId = 16;   // the transmission period, a setting of every model

void quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg)
        QTextStream(stderr) << message << '\n';
}

// Request and answer bytes of one read of every setting of the model.
qint64 readBytesOnWire(EDeviceType model)
{
    QString error;
    SimulatedDevice device(*catalogueProfile(model, "fw 2.1.0", &error));
    DeviceValues values;
    DeviceExchanger packer{values, std::make_unique<SerialDevicePort>()};
    qint64 bytes = 0;
    for (uint16_t id : ModelSettingIds(model)) {
        const QByteArray request = packer.PackRequest(ExchangeRequest{id, ReadParameter});
        bytes += request.size();
        for (const QByteArray& answer : device.receive(request).answers)
            bytes += answer.size();
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    QTextStream out(stdout);
    const EDeviceType model = PK28_232;
    DevsimProcess sim({"--model", QString::number(model), "--baud", QString::number(BaudRate)});
    if (!sim.started()) {
        out << "readback_bench: quelt-devsim did not start\n";
        return 1;
    }
    // LoadSettings announces itself on standard output: keep the figures readable.
    std::fflush(stdout);
    const int savedStdout = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);

    DeviceValues values;
    values.currentDeviceType = model;
    DeviceExchanger link{values, std::make_unique<SerialDevicePort>()};
    QSignalSpy connected(&link, &DeviceExchanger::DeviceConnected);
    link.SearchDevice(sim.slavePath());
    if (!QTest::qWaitFor([&] { return connected.count() == 1; }, 10000))
        return 1;

    QElapsedTimer clock;
    qint64 readBackNs = 0;
    int verified = 0;
    QObject::connect(&link, &DeviceExchanger::SettingsSaveFinished, [&] { clock.start(); });
    QEventLoop loop;
    for (int round = 0; round < Rounds; ++round) {
        VerifiedWrite write(link, model, {});
        QObject::connect(&write, &VerifiedWrite::Finished, &loop,
                         [&](const VerifiedWriteResult& result) {
                             readBackNs += clock.nsecsElapsed();
                             verified += result.outcome == VerifiedWriteResult::Applied;
                             loop.quit();
                         });
        // A plain event loop: QTest's waits sleep between polls and would be measured.
        write.start({{ChangedId, QByteArray(1, char(1 + round % 2))}});
        loop.exec();
    }
    std::fflush(stdout);
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);

    const qint64 bytes = readBytesOnWire(model);
    const double wireMs = double(bytes) * BitsPerByte / BaudRate * 1000.0;
    const double readBackMs = double(readBackNs) / Rounds / 1e6;
    out << "readback_bench: PK-28 232 (model 3), " << ModelSettingIds(model).size()
        << " settings, line paced at " << BaudRate << " baud, " << Rounds << " writes (" << verified
        << " verified)\n";
    out << QString("  read-back                 %1 ms\n").arg(readBackMs, 8, 'f', 2);
    out << QString("  wire time of its reads    %1 ms (%2 bytes)\n")
               .arg(wireMs, 8, 'f', 2)
               .arg(bytes);
    out << QString("  ratio                     %1 (goal: at most 1.10)\n")
               .arg(readBackMs / wireMs, 8, 'f', 3);
    return 0;
}
