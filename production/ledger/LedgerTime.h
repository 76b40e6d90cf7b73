#pragma once

#include <QDateTime>
#include <QString>

// Times in the ledger are UTC text with milliseconds ("2026-03-01T08:15:02.345Z"):
// the same in both databases, and in time order when sorted as text.
inline QString ledgerTimestamp(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// The time of a ledger timestamp; invalid for any other text. Reports read a
// journal's every row: its one form is read directly, anything else by Qt.
QDateTime ledgerTime(const QString& text);
