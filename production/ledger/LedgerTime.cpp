#include "production/ledger/LedgerTime.h"

namespace {

// The number of `count` digits at `at`; -1 when one is no digit.
int digits(const QString& text, int at, int count)
{
    int value = 0;
    for (int index = at; index < at + count; ++index) {
        const int digit = text.at(index).unicode() - '0';
        if (digit < 0 || digit > 9)
            return -1;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

QDateTime ledgerTime(const QString& text)
{
    // "2026-03-01T08:15:02.345Z": what ledgerTimestamp writes.
    static const QString Separators = QStringLiteral("--T::.Z");
    static const int SeparatorAt[] = {4, 7, 10, 13, 16, 19, 23};
    bool shaped = text.size() == 24;
    for (int n = 0; shaped && n < Separators.size(); ++n)
        shaped = text.at(SeparatorAt[n]) == Separators.at(n);
    if (shaped) {
        const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
        const QTime time(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2),
                         digits(text, 20, 3));
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}
