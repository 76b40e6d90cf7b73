#include "production/report/LedgerFigures.h"

#include "production/ledger/KeyLedger.h"

#include <QTimeZone>

namespace YieldReport {

std::optional<YieldFigures> fromLedger(KeyLedger& ledger, QDate since, QDate until, QString* error)
{
    const std::optional<QVector<LedgerRun>> journal = ledger.journal();
    if (!journal) {
        *error = ledger.error();
        return std::nullopt;
    }
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!until.isValid())
        until = QDateTime::currentDateTime().toTimeZone(zone).date();
    if (!since.isValid())
        since = journal->isEmpty() ? until : journal->first().time.toTimeZone(zone).date();
    if (since > until) {
        *error = QStringLiteral("the period begins after it ends");
        return std::nullopt;
    }
    const std::optional<QVector<PoolUse>> pools = ledger.poolUse(
        QDateTime(since, QTime(0, 0), zone), QDateTime(until.addDays(1), QTime(0, 0), zone));
    if (!pools) {
        *error = ledger.error();
        return std::nullopt;
    }
    return compute(*journal, *pools, since, until, zone);
}

} // namespace YieldReport
