#pragma once

#include "production/line/KeysFile.h"

#include <QString>

// Where the production dialogue gets a device's keys when the stations of a line
// share a key ledger instead of the station's keys file. The dialogue also tells
// the source when the device confirmed the key write and when its labels were
// printed.
class KeySource
{
public:
    virtual ~KeySource() = default;

    virtual KeyTaking take(const QString& mcuId) = 0;
    // False, with the reason, when the confirmation could not be recorded.
    virtual bool keysWritten(const QString& mcuId, const QString& devEui, QString* error);
    virtual bool labelsPrinted(const QString& mcuId, const QString& devEui, QString* error);
};
