#pragma once

#include "production/line/KeySource.h"

class KeyLedger;

// The production dialogue's keys from the key ledger: the device's record
// becomes programmed when it confirms the key write, labelled when its labels
// are printed.
class LedgerKeySource : public KeySource
{
public:
    explicit LedgerKeySource(KeyLedger& keyLedger) : ledger(keyLedger) {}

    KeyTaking take(const QString& mcuId) override;
    bool keysWritten(const QString& mcuId, const QString& devEui, QString* error) override;
    bool labelsPrinted(const QString& mcuId, const QString& devEui, QString* error) override;

private:
    KeyLedger& ledger;
};
