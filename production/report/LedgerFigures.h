#pragma once

#include "production/report/YieldFigures.h"

#include <QDate>
#include <QString>
#include <optional>

class KeyLedger;

namespace YieldReport {

// The figures of a ledger's journal and pools for the local days from `since`
// to `until` of this machine's time zone: an invalid `since` is the journal's
// first day, an invalid `until` today. Nothing, with the reason in *error, when
// the ledger cannot be read or the period is empty.
std::optional<YieldFigures> fromLedger(KeyLedger& ledger, QDate since, QDate until, QString* error);

} // namespace YieldReport
