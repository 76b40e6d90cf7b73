#pragma once

#include <QString>

class LedgerConnection;
struct LedgerUrl;

// The ledger's tables. A new ledger gets the current schema; an older one is
// brought up to date step by step, each step in the transaction that records
// the new version, so a crash never leaves a half-upgraded ledger.
namespace LedgerSchema {

constexpr int CurrentVersion = 1;

// Creates or upgrades; false (with the connection's error) when the ledger
// was made by a newer program or a statement failed.
bool prepare(LedgerConnection& connection);

// True when the database holds a ledger (of any version).
bool exists(LedgerConnection& connection);
// The refusal of a URL where no ledger exists, pointing at what makes one.
QString missingText(const LedgerUrl& url);

} // namespace LedgerSchema
