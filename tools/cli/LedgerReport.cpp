#include "tools/cli/LedgerReport.h"

#include "production/report/LedgerFigures.h"
#include "production/report/ProductionReport.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/LedgerCommand.h"

#include <QSaveFile>
#include <QTextStream>

namespace LedgerReport {

namespace {

int fail(const QString& text, int status)
{
    QTextStream(stderr) << "quelt-cli ledger: " << text << '\n';
    return status;
}

} // namespace

int write(KeyLedger& ledger, const Request& request)
{
    if (request.since.isValid() && request.until.isValid() && request.since > request.until)
        return fail(QStringLiteral("--since is after --until"), ExitUsage);
    QString error;
    const std::optional<YieldFigures> figures =
        YieldReport::fromLedger(ledger, request.since, request.until, &error);
    if (!figures)
        return fail(error, LedgerCommand::ExitLedgerUnreachable);
    const QByteArray report =
        request.csv ? ProductionReport::csv(*figures) : ProductionReport::html(*figures);
    QSaveFile file(request.output);
    if (!file.open(QIODevice::WriteOnly) || file.write(report) != report.size() || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(request.output, file.errorString()),
                    ExitUsage);
    return ExitOk;
}

} // namespace LedgerReport
