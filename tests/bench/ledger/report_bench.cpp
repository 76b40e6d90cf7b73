// Time to make the production report of a journal of 100,000 runs (or the sizes
// given) on an SQLite ledger: reading the journal and the pools, computing the
// figures and writing the XHTML with its charts, as `quelt-cli ledger report`
// does. Prints the times; asserts nothing.
//
//   report_bench            # 100,000 rows
//   report_bench 10000      # chosen sizes
#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerUrl.h"
#include "production/report/LedgerFigures.h"
#include "production/report/ProductionReport.h"
#include "tests/support/LedgerSamples.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVariant>
#include <ctime>

namespace {

// The processor time of this process, in milliseconds: on a shared machine the
// wall-clock time also counts the other processes' turns.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

const char* const Verdicts[] = {"passed",           "passed",        "passed", "passed",
                                "passed",           "passed",        "passed", "test failed",
                                "key write failed", "answer timeout"};

// The rows straight into the table, in one transaction: a report reads the
// journal and never checks its chain.
bool fillJournal(const QString& path, int rows)
{
    QSqlDatabase database =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
    database.setDatabaseName(path);
    bool filled = database.open() && database.transaction();
    QSqlQuery insert(database);
    filled = filled && insert.prepare(QStringLiteral(
                           "INSERT INTO runs (seq, station, at, model, variant, mcu_id, dev_eui, "
                           "verdict, labels, hash) VALUES (?, ?, ?, ?, 0, ?, '', ?, 3, '')"));
    const QDateTime first(QDate(2026, 1, 5), QTime(6, 0), Qt::UTC);
    for (int row = 0; filled && row < rows; ++row) {
        // Ten stations, a run a minute each; one device in eight is retested.
        const int device = row - row / 8;
        insert.addBindValue(row + 1);
        insert.addBindValue(QStringLiteral("line-%1").arg(row % 10));
        insert.addBindValue(first.addSecs(qint64(row / 10) * 60).toString(Qt::ISODateWithMs));
        insert.addBindValue(1 + row % 3 * 4);
        insert.addBindValue(QStringLiteral("%1").arg(device, 16, 16, QLatin1Char('0')));
        insert.addBindValue(QString::fromLatin1(Verdicts[row % 10]));
        filled = insert.exec();
    }
    filled = filled && database.commit();
    database.close();
    return filled;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStringList sizes = app.arguments().mid(1);
    if (sizes.isEmpty())
        sizes = QStringList{QStringLiteral("100000")};
    QTextStream out(stdout);
    QTemporaryDir dir;
    for (const QString& size : sizes) {
        const int rows = size.toInt();
        const QString path = dir.filePath(QStringLiteral("ledger-%1.sqlite").arg(rows));
        const QString url = QStringLiteral("sqlite:") + path;
        if (!fillLedger(url, 1000) || !fillJournal(path, rows)) {
            out << "cannot make the ledger of " << rows << " rows\n";
            return 1;
        }
        QString error;
        KeyLedger ledger(QStringLiteral("bench"));
        const std::optional<LedgerUrl> parsed = LedgerUrl::parse(url, &error);
        if (!parsed || !ledger.open(*parsed)) {
            out << "cannot open the ledger: " << error << ledger.error() << '\n';
            return 1;
        }
        // The report as quelt-cli ledger report makes it, from the open ledger on.
        QElapsedTimer timer;
        timer.start();
        double cpu = cpuMs();
        const std::optional<YieldFigures> figures =
            YieldReport::fromLedger(ledger, QDate(), QDate(), &error);
        if (!figures) {
            out << "cannot read the ledger: " << error << '\n';
            return 1;
        }
        const qint64 figuresMs = timer.restart();
        const double figuresCpuMs = cpuMs() - cpu;
        cpu = cpuMs();
        const QByteArray html = ProductionReport::html(*figures);
        const qint64 htmlMs = timer.restart();
        const double htmlCpuMs = cpuMs() - cpu;
        out << rows << " journal rows (" << figures->total.devices << " devices, "
            << figures->byDay.size() << " days): journal read and figures " << figuresMs
            << " ms (processor " << qRound(figuresCpuMs) << " ms), XHTML " << htmlMs
            << " ms (processor " << qRound(htmlCpuMs) << " ms, " << html.size() / 1024
            << " KiB); report " << figuresMs + htmlMs << " ms, processor "
            << qRound(figuresCpuMs + htmlCpuMs) << " ms\n";
    }
    return 0;
}
