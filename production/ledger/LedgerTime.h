#pragma once

#include <QDateTime>
#include <QString>

// Times in the ledger are UTC text with milliseconds ("2026-03-01T08:15:02.345Z"):
// the same in both databases, and in time order when sorted as text.
inline QString ledgerTimestamp(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}
