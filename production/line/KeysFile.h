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
        Malformed, // a record before the one due, or that one, is neither unused nor used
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
// a line. Told by content, without separators and blanks: an unused record is
// 72 hexadecimal digits (its number, DevEUI, AppEUI and AppKey), a used one has
// the 16 of the identifier of the device that took it after them. A line of any
// other length is neither, and handing out or skipping its keys would be a guess.
namespace KeysRecords {

constexpr int UnusedDigits = 72;
constexpr int McuIdDigits = 16;
constexpr int UsedDigits = UnusedDigits + McuIdDigits;

enum class Kind
{
    Blank,
    Unused,
    Used,
    Malformed
};

Kind kindOf(const QString& line);
// The identifier of the device that took a used record; empty for any other line.
QString usedBy(const QString& line);
// The number (from 1) of the first line that is no record; 0 when there is none.
int firstMalformedLine(const QStringList& lines);

// What a record looks like, for the messages and the help that name it.
inline constexpr char Layout[] =
    "one record a line: NUMBER DEVEUI APPEUI APPKEY, an 8-digit record number, then\n"
    "16, 16 and 32 digits, all hexadecimal; '|', ':', '.' and blanks between them are\n"
    "ignored. Without them an unused record is 72 hexadecimal digits; the station that\n"
    "takes it appends a blank and the 16-digit identifier of the device, so a record\n"
    "of 88 digits is a used one. For example:\n"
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
// What is wrong with a record that is neither unused nor used, in those words.
QString problemOf(const QString& line);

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

    // The number (from 1) of the first line that is no record, 0 when every
    // line is one, -1 (the reason in *error) when the file cannot be read.
    int firstMalformedLine(QString* error) const;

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
