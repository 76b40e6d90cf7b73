#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The secrets of one opened ledger: its KEK, the ledger's own random id and
// the journal key derived from both, so that two ledgers sharing a KEK can
// swap neither records nor journals.
struct LedgerSecrets
{
    QByteArray kek;
    QString ledgerId;
    QByteArray journalKey;

    static std::optional<LedgerSecrets> derive(const QByteArray& kek, const QString& ledgerId);
};

// An AppKey as the ledger stores it: AES-256-GCM under the KEK, with the
// ledger id and the record's DevEUI as associated data. The stored text is
// the DevEUI it was sealed for (16 digits, so a key copied onto another
// record can be named), then nonce, ciphertext and tag in hexadecimal.
namespace SealedKey {

constexpr int StoredLength = 16 + 2 * (12 + 16 + 16);

// Empty when the random source or the cipher fails.
QString seal(const LedgerSecrets& secrets, const QString& devEui, const QString& appKeyHex);

struct Opened
{
    QString appKey;  // upper-case hexadecimal; empty when it did not open
    QString problem; // a sentence naming the DevEUI (both, for a key of another record)
};
Opened open(const LedgerSecrets& secrets, const QString& devEui, const QString& stored);

} // namespace SealedKey
