// Time to take one key against the size of the pool, for the keys file, an
// SQLite ledger and a PostgreSQL ledger with one and with eight stations.
// Stations either take keys back to back (a load test: on a small machine the
// tail is then the scheduler's, sixteen busy processes on few cores) or each
// at a steady pace, still far faster than a real line.
// Prints the median and the 99th percentile, and first what sealing and
// opening one key costs (a take opens one); asserts nothing.
//
//   ledger_bench                       # all sizes: 1,000, 10,000 and 100,000
//   ledger_bench 1000 10000            # chosen sizes
//   ledger_bench --no-fsync 100000     # PostgreSQL without waiting for the disk
#include "production/ledger/KekFile.h"
#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerUrl.h"
#include "production/ledger/SealedKey.h"
#include "production/line/KeysFile.h"
#include "tests/support/LedgerSamples.h"
#include "tests/support/PostgresServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int LedgerTakes = 400;   // per station
constexpr int KeysFileTakes = 100; // a take rewrites the whole file: fewer at 100,000
constexpr int Stations = 8;
constexpr int PacedPeriodMs = 25; // per station: 320 keys a second from eight

QString mcuId(int station, int device)
{
    return QStringLiteral("%1%2")
        .arg(station, 8, 16, QLatin1Char('0'))
        .arg(device, 8, 16, QLatin1Char('0'));
}

struct Figures
{
    double medianMs = 0;
    double p99Ms = 0;
};

Figures figuresOf(std::vector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    if (nanoseconds.empty())
        return {};
    const size_t p99 = std::min(nanoseconds.size() - 1, nanoseconds.size() * 99 / 100);
    return {double(nanoseconds[nanoseconds.size() / 2]) / 1e6, double(nanoseconds[p99]) / 1e6};
}

void print(const char* source, int pool, const std::vector<qint64>& times)
{
    const Figures figures = figuresOf(times);
    std::printf("%-30s %8d %8zu %10.3f %10.3f\n", source, pool, times.size(), figures.medianMs,
                figures.p99Ms);
    std::fflush(stdout);
}

std::vector<qint64> keysFileTimes(const QString& path, int pool)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(keysFileText(pool));
    file.close();
    const KeysFile keys(path);
    std::vector<qint64> times;
    QElapsedTimer clock;
    for (int device = 0; device < KeysFileTakes; ++device) {
        clock.start();
        keys.take(mcuId(0, device));
        times.push_back(clock.nsecsElapsed());
    }
    return times;
}

// One station: takes and prints the nanoseconds of each take, one a line;
// with a period, one take starts every periodMs.
int station(const QString& url, int number, int takes, int periodMs)
{
    QString error;
    KeyLedger ledger(QStringLiteral("station-%1").arg(number));
    const KekFile kek = KekFile::read(KekFile::chosenPath(QString()));
    if (!ledger.open(*LedgerUrl::parse(url, &error), &kek))
        return 1;
    QTextStream out(stdout);
    QElapsedTimer clock;
    QElapsedTimer pace;
    pace.start();
    for (int device = 0; device < takes; ++device) {
        if (periodMs > 0)
            QThread::msleep(qMax<qint64>(0, qint64(device) * periodMs - pace.elapsed()));
        clock.start();
        if (ledger.take(mcuId(number, device)).status != KeyTaking::Taken)
            return 1;
        out << clock.nsecsElapsed() << '\n';
    }
    return 0;
}

// Microseconds per key, sealed then opened, over many keys.
void printSealingCost()
{
    constexpr int Keys = 20000;
    const std::optional<LedgerSecrets> secrets =
        LedgerSecrets::derive(sampleKek().key, QStringLiteral("bench"));
    const QString appKey = QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C");
    QStringList sealed;
    sealed.reserve(Keys);
    QElapsedTimer clock;
    clock.start();
    for (int key = 0; key < Keys; ++key)
        sealed.append(SealedKey::seal(*secrets, devEuiOf(key), appKey));
    const qint64 sealing = clock.nsecsElapsed();
    clock.start();
    for (int key = 0; key < Keys; ++key)
        SealedKey::open(*secrets, devEuiOf(key), sealed.at(key));
    const qint64 opening = clock.nsecsElapsed();
    std::printf("per key: sealing %.2f us, opening %.2f us (%d keys)\n",
                double(sealing) / Keys / 1e3, double(opening) / Keys / 1e3, Keys);
}

struct StationRun
{
    const char* name;
    int count;
    int periodMs;
};

std::vector<qint64> stationTimes(const QString& url, int stations, int periodMs, int pool)
{
    // Each station stops well before the pool runs out.
    const int takes = std::min(LedgerTakes, pool / (2 * stations));
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int number = 0; number < stations; ++number) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--station"), url, QString::number(number + 1),
                                 QString::number(takes), QString::number(periodMs)});
    }
    std::vector<qint64> times;
    for (const std::unique_ptr<QProcess>& process : processes) {
        process->waitForFinished(-1);
        for (const QByteArray& line : process->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                times.push_back(line.toLongLong());
    }
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() == 6 && args.at(1) == QLatin1String("--station"))
        return station(args.at(2), args.at(3).toInt(), args.at(4).toInt(), args.at(5).toInt());
    PostgresServer::Options serverOptions;
    serverOptions.durable = !args.removeAll(QStringLiteral("--no-fsync"));
    std::vector<int> pools;
    for (int index = 1; index < args.size(); ++index)
        pools.push_back(args.at(index).toInt());
    if (pools.empty())
        pools = {1000, 10000, 100000};

    printSealingCost();
    QTemporaryDir dir;
    PostgresServer server(serverOptions);
    if (!server.started()) {
        std::fprintf(stderr, "PostgreSQL did not start: %s\n", qPrintable(server.error()));
        return 1;
    }
    std::printf("time to take one key (ms); paced: each station a key every %d ms\n"
                "%-30s %8s %8s %10s %10s\n",
                PacedPeriodMs, "source", "pool", "takes", "median", "p99");
    const StationRun sqliteRuns[] = {{"sqlite, 1 station", 1, 0},
                                     {"sqlite, 8 stations", Stations, 0},
                                     {"sqlite, 8 stations paced", Stations, PacedPeriodMs}};
    const StationRun postgresRuns[] = {{"postgresql, 1 station", 1, 0},
                                       {"postgresql, 8 stations", Stations, 0},
                                       {"postgresql, 8 stations paced", Stations, PacedPeriodMs}};
    int made = 0;
    for (const int pool : pools) {
        print("keys file", pool, keysFileTimes(dir.filePath(QStringLiteral("keys.txt")), pool));
        for (const StationRun& run : sqliteRuns) {
            const QString sqlite =
                QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("ledger%1.db").arg(++made));
            if (fillLedger(sqlite, pool))
                print(run.name, pool, stationTimes(sqlite, run.count, run.periodMs, pool));
        }
        for (const StationRun& run : postgresRuns) {
            const QString postgres = server.createDatabase(QStringLiteral("bench%1").arg(++made));
            if (!postgres.isEmpty() && fillLedger(postgres, pool))
                print(run.name, pool, stationTimes(postgres, run.count, run.periodMs, pool));
        }
    }
    return 0;
}
