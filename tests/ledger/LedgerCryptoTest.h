#pragma once

#include <QObject>

// The ledger's cryptography against the standards' test vectors, and sealed
// keys that were damaged.
class LedgerCryptoTest : public QObject
{
    Q_OBJECT

private slots:
    void gcmVectors_data();
    void gcmVectors();
    void hkdfVectors_data();
    void hkdfVectors();
    void hmacVectors_data();
    void hmacVectors();
    void damagedSealRefused_data();
    void damagedSealRefused();
    void kekId();
};
