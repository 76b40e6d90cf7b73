#pragma once

#include "production/line/KeysFile.h"

#include <QString>

// Where the production dialogue gets a device's keys: the keys file, or a key
// ledger shared by the stations of a line. The dialogue also tells the source
// when the device confirmed the key write and when its labels were printed;
// a keys file has nothing to record then.
class KeySource
{
public:
    virtual ~KeySource() = default;

    virtual KeyTaking take(const QString& mcuId) = 0;
    // False, with the reason, when the confirmation could not be recorded.
    virtual bool keysWritten(const QString& mcuId, const QString& devEui, QString* error);
    virtual bool labelsPrinted(const QString& mcuId, const QString& devEui, QString* error);
};

// The keys file of the station: taking a key marks its record; confirmations change nothing.
class KeysFileSource : public KeySource
{
public:
    KeysFileSource(const QString& path, int lockWaitMs) : file(path, lockWaitMs) {}
    KeyTaking take(const QString& mcuId) override { return file.take(mcuId); }

private:
    KeysFile file;
};
