#pragma once

#include "production/line/KeyRecord.h"

#include <QString>
#include <QStringList>
#include <optional>

// What taking a key for one device came to.
struct KeyTaking
{
    enum Status
    {
        Taken,     // the first unused record, now marked with the device's identifier
        Reused,    // the device took a record before and gets the same keys again
        Exhausted, // no unused record left
        Malformed, // the record due is not DevEUI, AppEUI and AppKey in hexadecimal
        TooShort,  // the record due would still count as unused once marked
        FileError, // the file cannot be read or rewritten
        Locked,    // another station holds the file for too long
        NoLedger   // the key ledger cannot be reached or refused the transaction
    };

    Status status = Exhausted;
    KeyRecord keys; // Taken and Reused only
    int line = 0;   // Malformed, TooShort: the record's line number, from 1
    QString detail; // FileError, Locked and NoLedger: what the system said

    bool found() const { return status == Taken || status == Reused; }
};

// The keys file of the production line: one device's DevEUI, AppEUI and AppKey
// a line. A record is used once its line is longer than 116 characters, which
// it becomes when the identifier of the device that took it is appended.
namespace KeysRecords {

constexpr int MaxUnusedLength = 116;

// DevEUI, AppEUI and AppKey of one record, used or not; nullopt when they are
// not hexadecimal digits of the right lengths.
std::optional<KeyRecord> parse(const QString& line);

// Takes the keys for the device from the lines, marking the record it takes.
// Never sets FileError or Locked.
KeyTaking take(QStringList& lines, const QString& mcuId);

} // namespace KeysRecords

// The keys file on disk, shared safely: stations that use one file (a network
// share) take turns through a lock file beside it, and the file is replaced as
// a whole, so a crash or a power cut leaves either the old or the new content.
class KeysFile
{
public:
    static constexpr int DefaultLockWaitMs = 10000;

    explicit KeysFile(QString path, int lockWaitMs = DefaultLockWaitMs);

    KeyTaking take(const QString& mcuId) const;

private:
    KeyTaking takeLocked(const QString& mcuId) const;

    QString path;
    int lockWaitMs;
};
