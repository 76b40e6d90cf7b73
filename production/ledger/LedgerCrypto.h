#pragma once

#include <QByteArray>
#include <optional>

// The ledger's few cryptographic operations, each a thin call into OpenSSL's
// libcrypto (EVP): nothing here is a cipher or a MAC of its own.
namespace LedgerCrypto {

constexpr int KeySize = 32;   // AES-256, HMAC-SHA-256 and the KEK
constexpr int NonceSize = 12; // GCM's recommended nonce
constexpr int TagSize = 16;

// Bytes from the system's random source; empty when it fails.
QByteArray randomBytes(int size);

// AES-256-GCM: the ciphertext followed by its tag.
std::optional<QByteArray> sealGcm(const QByteArray& key, const QByteArray& nonce,
                                  const QByteArray& plain, const QByteArray& associated);
// nullopt when the tag does not hold (another key, other associated data, damaged bytes).
std::optional<QByteArray> openGcm(const QByteArray& key, const QByteArray& nonce,
                                  const QByteArray& sealedWithTag, const QByteArray& associated);

// HKDF-SHA-256 (RFC 5869).
std::optional<QByteArray> hkdfSha256(const QByteArray& secret, const QByteArray& salt,
                                     const QByteArray& info, int size);
// HMAC-SHA-256 (RFC 2104).
std::optional<QByteArray> hmacSha256(const QByteArray& key, const QByteArray& message);
QByteArray sha256(const QByteArray& bytes);

// Equal bytes, compared in a time that does not depend on where they differ.
bool sameBytes(const QByteArray& a, const QByteArray& b);

} // namespace LedgerCrypto
