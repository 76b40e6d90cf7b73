#pragma once

class LedgerConnection;

// The ledger's tables. A new ledger gets the current schema; an older one is
// brought up to date step by step, each step in the transaction that records
// the new version, so a crash never leaves a half-upgraded ledger.
namespace LedgerSchema {

constexpr int CurrentVersion = 1;

// Creates or upgrades; false (with the connection's error) when the ledger
// was made by a newer program or a statement failed.
bool prepare(LedgerConnection& connection);

} // namespace LedgerSchema
