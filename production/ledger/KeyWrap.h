#pragma once

#include <QByteArray>

// AES key wrap (RFC 3394) through OpenSSL, as network servers take a root key
// wrapped under a key-encryption key they know by a label.
namespace KeyWrap {

// `key` wrapped under `kek` (16 or 32 bytes); `key` is a multiple of 8 bytes,
// at least 16. Empty when either does not fit.
QByteArray wrap(const QByteArray& kek, const QByteArray& key);

// The key inside `wrapped`; empty when `kek` does not open it (the integrity
// check fails) or the sizes do not fit.
QByteArray unwrap(const QByteArray& kek, const QByteArray& wrapped);

} // namespace KeyWrap
