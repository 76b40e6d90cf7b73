#pragma once

#include <QString>
#include <optional>

class LedgerConnection;
struct LedgerUrl;

// The ledger's tables. Only making a ledger and sealing an older one create
// or change tables: every other use opens what is there, so a role with read
// rights only can open a ledger.
namespace LedgerSchema {

// 1: keys in the clear, a journal chained by plain SHA-256.
// 2: keys sealed under a KEK, the journal linked by HMAC, runs with their start
//    and label check.
constexpr int ClearVersion = 1;
constexpr int CurrentVersion = 2;

// The version of the ledger's tables; 0 when there are none; nullopt (with
// the connection's error) when the database cannot be asked.
std::optional<int> version(LedgerConnection& connection);

// Inside the caller's writing transaction: the tables of a new ledger, at the
// current version, with its id and the id of its KEK.
bool create(LedgerConnection& connection, const QString& ledgerId, const QString& kekId);

// Inside the caller's writing transaction: a clear ledger's tables become the
// current version's (the caller seals the keys and re-links the journal).
bool upgradeClear(LedgerConnection& connection, const QString& ledgerId, const QString& kekId,
                  const QString& journalOrigin);

// The refusal of a URL where no ledger exists, pointing at what makes one.
QString missingText(const LedgerUrl& url);

} // namespace LedgerSchema
