#pragma once

#include <QDate>
#include <QString>

class KeyLedger;

// quelt-cli ledger report: the line's yield, failures, cycle times and keys
// left for a period, as XHTML with charts or as CSV tables.
namespace LedgerReport {

struct Request
{
    QDate since; // invalid: from the journal's first day
    QDate until; // invalid: today
    bool csv = false;
    QString output;
};

// The process exit status; the report is written in one step.
int write(KeyLedger& ledger, const Request& request);

} // namespace LedgerReport
