#include "production/ledger/LedgerKeySource.h"

#include "production/ledger/KeyLedger.h"

KeyTaking LedgerKeySource::take(const QString& mcuId)
{
    return ledger.take(mcuId);
}

bool LedgerKeySource::keysWritten(const QString& mcuId, const QString& devEui, QString* error)
{
    if (ledger.confirmProgrammed(mcuId, devEui))
        return true;
    *error = ledger.error();
    return false;
}

bool LedgerKeySource::labelsPrinted(const QString& mcuId, const QString& devEui, QString* error)
{
    if (ledger.confirmLabelled(mcuId, devEui))
        return true;
    *error = ledger.error();
    return false;
}
