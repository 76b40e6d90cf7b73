#pragma once

#include "production/line/KeyRecord.h"

#include <QString>
#include <QStringList>
#include <optional>

class QLockFile;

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
    int line = 0;   // the record's line number, from 1 (not for Exhausted, FileError, Locked)
    QString detail; // FileError, Locked and NoLedger: what the system said; Malformed: the field

    bool found() const { return status == Taken || status == Reused; }
};

// The keys file of the production line: one device's DevEUI, AppEUI and AppKey
// a line. A record is used once its line is longer than 116 characters, which
// it becomes when the identifier of the device that took it is appended.
namespace KeysRecords {

constexpr int MaxUnusedLength = 116;

// What a record looks like, for the messages and the help that name it.
inline constexpr char Layout[] =
    "one record a line: NUMBER DEVEUI APPEUI APPKEY, an 8-character record number,\n"
    "then 16, 16 and 32 hexadecimal digits; '|', ':', '.' and blanks between them\n"
    "are ignored. An unused record is 100 to 116 characters long, padded with blanks\n"
    "at its end: the station that takes it appends a blank and the 16-digit\n"
    "identifier of the device, and a longer line is a used record. For example,\n"
    "followed by 29 blanks:\n"
    "00000001 | 70B3D5E75E001234 | ECECEFEBABABCCEE | 2B7E151628AED2A6ABF7158809CF4F3C";

// DevEUI, AppEUI and AppKey of one record, used or not; nullopt when they are
// not hexadecimal digits of the right lengths.
std::optional<KeyRecord> parse(const QString& line);

enum class Field
{
    Number,
    DevEui,
    AppEui,
    AppKey
};
// The first field of the record that is not as the layout says; nullopt when
// parse() takes the record.
std::optional<Field> badField(const QString& line);
// "the AppKey is not 32 hexadecimal digits": never the field's text, which may be a key.
QString describe(Field field);

// Takes the keys for the device from the lines, marking the record it takes.
// Never sets FileError or Locked.
KeyTaking take(QStringList& lines, const QString& mcuId);

} // namespace KeysRecords

// What freeing the record of a scrapped device came to.
struct KeyRelease
{
    enum Status
    {
        Released,     // the device's identifier is gone from its record, which is unused again
        NotAssigned,  // no record carries the device's identifier
        DevicePassed, // the device passed its test: its keys are in use and stay assigned
        FileError,
        Locked
    };

    Status status = NotAssigned;
    int line = 0;   // Released, DevicePassed: the record's line number, from 1
    QString devEui; // Released, DevicePassed: the record's DevEUI
    QString detail; // FileError and Locked: what the system said
};

// The keys file on disk, shared safely: stations that use one file (a network
// share) take turns through a lock file beside it, and the file is replaced as
// a whole, so a crash or a power cut leaves either the old or the new content.
// Devices that passed their test are listed, one identifier a line, in a file
// beside it (FILE.passed), written under the same lock.
class KeysFile
{
public:
    static constexpr int DefaultLockWaitMs = 10000;

    explicit KeysFile(QString path, int lockWaitMs = DefaultLockWaitMs);

    // Each waits for the lock up to lockWaitMs, then does its work with the lock held.
    KeyTaking take(const QString& mcuId) const;
    KeyRelease release(const QString& mcuId) const;
    // False, with the reason in *error, when the pass could not be written down.
    bool recordPass(const QString& mcuId, QString* error) const;

    // What a station would find, without the lock and changing nothing: the record
    // due (status Taken, not marked), or why there is none. Reused when the file is
    // used up but holds used records: the device may be one that took one of them.
    KeyTaking check() const;

    // The same, for a caller that already holds the lock (see lockPath).
    KeyTaking takeHeld(const QString& mcuId) const;
    KeyRelease releaseHeld(const QString& mcuId) const;
    bool recordPassHeld(const QString& mcuId, QString* error) const;

    QString lockPath() const { return path + QStringLiteral(".lock"); }
    QString passedPath() const { return path + QStringLiteral(".passed"); }
    // Who holds a lock that could not be taken, for the operator.
    static QString holderOf(QLockFile& lock);

private:
    bool lockWithin(QLockFile& lock, QString* holder) const;
    bool passed(const QString& mcuId) const;

    QString path;
    int lockWaitMs;
};
