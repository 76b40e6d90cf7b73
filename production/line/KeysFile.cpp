#include "production/line/KeysFile.h"

#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVector>
#include <optional>

namespace {

// Separators and blanks a file may carry for readability; only their removal
// lines up the fields.
const QRegularExpression& separators()
{
    static const QRegularExpression pattern(QStringLiteral("[|.:\\s]+"));
    return pattern;
}

QString withoutSeparators(QString line)
{
    return line.remove(separators());
}

bool isHex(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    return hex.match(text).hasMatch();
}

// After the separators go: 8 characters of the record's own number or label,
// then DevEUI, AppEUI and AppKey. What follows (a marking identifier) is not read.
constexpr int NumberLength = 8;

KeyRecord fieldsOf(const QString& line)
{
    const QString fields = withoutSeparators(line).mid(NumberLength);
    return {fields.mid(0, 16), fields.mid(16, 16), fields.mid(32, 32)};
}

bool isHexOfLength(const QString& text, int length)
{
    return text.size() == length && isHex(text);
}

std::optional<KeyRecord> parseRecord(const QString& line)
{
    const KeyRecord keys = fieldsOf(line);
    if (!isHexOfLength(keys.devEui, 16) || !isHexOfLength(keys.appEui, 16) ||
        !isHexOfLength(keys.appKey, 32))
        return std::nullopt;
    return keys;
}

KeyTaking badRecord(KeyTaking::Status status, int index, const QString& detail = QString())
{
    KeyTaking taking;
    taking.status = status;
    taking.line = index + 1;
    taking.detail = detail;
    return taking;
}

KeyTaking malformed(const QStringList& lines, int index)
{
    return badRecord(KeyTaking::Malformed, index, KeysRecords::problemOf(lines.at(index)));
}

KeyTaking failure(KeyTaking::Status status, const QString& detail)
{
    KeyTaking taking;
    taking.status = status;
    taking.detail = detail;
    return taking;
}

// The file as read: the records decoded for reading, and where each record's
// text ends in the bytes, so that a mark is inserted there and every other byte
// (a byte-order mark, text in another code page, each line's own line end)
// stays as it was.
struct FileLines
{
    QStringList lines;
    QVector<int> textEnds;
};

FileLines splitLines(const QByteArray& bytes)
{
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    FileLines file;
    int start = bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        const int next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        if (end > start && bytes.at(end - 1) == '\r')
            --end;
        file.lines.append(QString::fromLocal8Bit(bytes.mid(start, end - start)));
        file.textEnds.append(end);
        start = next;
    }
    return file;
}

} // namespace

std::optional<KeyRecord> KeysRecords::parse(const QString& line)
{
    return parseRecord(line);
}

KeysRecords::Kind KeysRecords::kindOf(const QString& line)
{
    const QString digits = withoutSeparators(line);
    if (digits.isEmpty())
        return Kind::Blank;
    if (!isHex(digits))
        return Kind::Malformed;
    if (digits.size() == UnusedDigits)
        return Kind::Unused;
    return digits.size() == UsedDigits ? Kind::Used : Kind::Malformed;
}

QString KeysRecords::usedBy(const QString& line)
{
    return kindOf(line) == Kind::Used ? withoutSeparators(line).right(McuIdDigits) : QString();
}

int KeysRecords::firstMalformedLine(const QStringList& lines)
{
    for (int index = 0; index < lines.size(); ++index) {
        if (kindOf(lines.at(index)) == Kind::Malformed)
            return index + 1;
    }
    return 0;
}

QString KeysRecords::problemOf(const QString& line)
{
    const std::optional<Field> field = badField(line);
    return field ? describe(*field)
                 : QStringLiteral("not a record of 72 hexadecimal digits (an unused key) or 88 "
                                  "(a used one)");
}

std::optional<KeysRecords::Field> KeysRecords::badField(const QString& line)
{
    // The three keys alone, without a number before them, shift every field.
    const QStringList words = line.split(separators(), Qt::SkipEmptyParts);
    const bool keysAlone = words.size() == 3 && words.at(0).size() == 16 &&
                           words.at(1).size() == 16 && words.at(2).size() == 32;
    if (withoutSeparators(line).size() < NumberLength || keysAlone)
        return Field::Number;
    const KeyRecord keys = fieldsOf(line);
    if (!isHexOfLength(keys.devEui, 16))
        return Field::DevEui;
    if (!isHexOfLength(keys.appEui, 16))
        return Field::AppEui;
    if (!isHexOfLength(keys.appKey, 32))
        return Field::AppKey;
    return std::nullopt;
}

QString KeysRecords::describe(Field field)
{
    switch (field) {
    case Field::Number:
        return QStringLiteral("the record number (8 characters before the DevEUI) is missing");
    case Field::DevEui:
        return QStringLiteral("the DevEUI is not 16 hexadecimal digits");
    case Field::AppEui:
        return QStringLiteral("the AppEUI is not 16 hexadecimal digits");
    case Field::AppKey:
        break;
    }
    return QStringLiteral("the AppKey is not 32 hexadecimal digits");
}

KeyTaking KeysRecords::take(QStringList& lines, const QString& mcuId)
{
    std::optional<KeyRecord> earlier;
    int earlierLine = 0;
    for (int index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        switch (kindOf(line)) {
        case Kind::Blank:
            continue;
        case Kind::Malformed:
            return malformed(lines, index);
        case Kind::Used:
            if (usedBy(line).compare(mcuId, Qt::CaseInsensitive) == 0) {
                earlier = parseRecord(line);
                earlierLine = index + 1;
            }
            continue;
        case Kind::Unused:
            break;
        }
        // The first unused record: the device's own earlier record wins over it.
        if (earlier)
            break;
        const std::optional<KeyRecord> keys = parseRecord(line);
        lines[index] = line + QLatin1Char(' ') + mcuId;
        KeyTaking taking;
        taking.status = KeyTaking::Taken;
        taking.keys = *keys;
        taking.line = index + 1;
        return taking;
    }
    KeyTaking taking;
    if (earlier) {
        taking.status = KeyTaking::Reused;
        taking.keys = *earlier;
        taking.line = earlierLine;
    }
    return taking;
}

KeysFile::KeysFile(QString filePath, int lockWait) : path(std::move(filePath)), lockWaitMs(lockWait)
{
}

QString KeysFile::holderOf(QLockFile& lock)
{
    qint64 pid = 0;
    QString host, application;
    return lock.getLockInfo(&pid, &host, &application)
               ? QStringLiteral("%1 (process %2 on %3)").arg(application).arg(pid).arg(host)
               : QStringLiteral("unknown holder");
}

bool KeysFile::lockWithin(QLockFile& lock, QString* holder) const
{
    if (lock.tryLock(lockWaitMs))
        return true;
    *holder = holderOf(lock);
    return false;
}

int KeysFile::firstMalformedLine(QString* error) const
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        *error = input.errorString();
        return -1;
    }
    return KeysRecords::firstMalformedLine(splitLines(input.readAll()).lines);
}

KeyTaking KeysFile::take(const QString& mcuId) const
{
    QLockFile lock(lockPath());
    QString holder;
    return lockWithin(lock, &holder) ? takeHeld(mcuId) : failure(KeyTaking::Locked, holder);
}

KeyRelease KeysFile::release(const QString& mcuId) const
{
    QLockFile lock(lockPath());
    KeyRelease refused;
    if (lockWithin(lock, &refused.detail))
        return releaseHeld(mcuId);
    refused.status = KeyRelease::Locked;
    return refused;
}

bool KeysFile::recordPass(const QString& mcuId, QString* error) const
{
    QLockFile lock(lockPath());
    if (lockWithin(lock, error))
        return recordPassHeld(mcuId, error);
    *error = QStringLiteral("the keys file is held by ") + *error;
    return false;
}

KeyTaking KeysFile::takeHeld(const QString& mcuId) const
{
    // Opened first so that a file that could not be marked hands out nothing.
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly))
        return failure(KeyTaking::FileError, output.errorString());
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        return failure(KeyTaking::FileError, input.errorString());
    QByteArray bytes = input.readAll();
    input.close();
    FileLines file = splitLines(bytes);

    const KeyTaking taking = KeysRecords::take(file.lines, mcuId);
    if (taking.status != KeyTaking::Taken)
        return taking; // nothing changed: the file stays as it is
    bytes.insert(file.textEnds.at(taking.line - 1), ' ' + mcuId.toLatin1());
    if (output.write(bytes) != bytes.size() || !output.commit())
        return failure(KeyTaking::FileError, output.errorString());
    return taking;
}

KeyTaking KeysFile::check() const
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        return failure(KeyTaking::FileError, input.errorString());
    FileLines file = splitLines(input.readAll());
    // No record carries this mark, so the first unused record is the one due.
    const QString nobody(16, QLatin1Char('-'));
    KeyTaking due = KeysRecords::take(file.lines, nobody);
    if (due.status != KeyTaking::Exhausted)
        return due;
    // A device tested before gets its own record again, even from a used-up file.
    for (const QString& line : qAsConst(file.lines)) {
        if (KeysRecords::kindOf(line) == KeysRecords::Kind::Used) {
            due.status = KeyTaking::Reused;
            break;
        }
    }
    return due;
}

KeyRelease KeysFile::releaseHeld(const QString& mcuId) const
{
    KeyRelease release;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        release.status = KeyRelease::FileError;
        release.detail = input.errorString();
        return release;
    }
    QByteArray bytes = input.readAll();
    input.close();
    FileLines file = splitLines(bytes);
    // The record the device would get again on a retry is the one it holds.
    const KeyTaking held = KeysRecords::take(file.lines, mcuId);
    const QByteArray mark = ' ' + mcuId.toLatin1();
    if (held.status != KeyTaking::Reused ||
        !file.lines.at(held.line - 1).endsWith(QString::fromLatin1(mark)))
        return release;
    release.line = held.line;
    release.devEui = held.keys.devEui;
    if (passed(mcuId)) {
        release.status = KeyRelease::DevicePassed;
        return release;
    }
    bytes.remove(file.textEnds.at(held.line - 1) - mark.size(), mark.size());
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() ||
        !output.commit()) {
        release.status = KeyRelease::FileError;
        release.detail = output.errorString();
        return release;
    }
    release.status = KeyRelease::Released;
    return release;
}

bool KeysFile::recordPassHeld(const QString& mcuId, QString* error) const
{
    if (passed(mcuId))
        return true;
    QFile passes(passedPath());
    const QByteArray line = mcuId.toLatin1() + '\n';
    if (passes.open(QIODevice::WriteOnly | QIODevice::Append) &&
        passes.write(line) == line.size() && passes.flush())
        return true;
    *error = passes.errorString();
    return false;
}

bool KeysFile::passed(const QString& mcuId) const
{
    QFile passes(passedPath());
    if (!passes.open(QIODevice::ReadOnly))
        return false;
    const QByteArray wanted = mcuId.toLatin1();
    for (const QByteArray& line : passes.readAll().split('\n')) {
        if (line.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
