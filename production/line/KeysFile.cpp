#include "production/line/KeysFile.h"

#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <optional>

namespace {

// Separators a file may carry for readability; only their removal lines up
// the fields.
QString withoutSeparators(QString line)
{
    static const QRegularExpression separators(QStringLiteral("[|.: ]"));
    return line.remove(separators);
}

bool isHex(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    return hex.match(text).hasMatch();
}

// After the separators go: 8 characters of the record's own number or label,
// then DevEUI, AppEUI and AppKey. What follows (a marking identifier) is not read.
std::optional<KeyRecord> parseRecord(const QString& line)
{
    const QString fields = withoutSeparators(line).mid(8);
    KeyRecord keys{fields.mid(0, 16), fields.mid(16, 16), fields.mid(32, 32)};
    if (keys.devEui.size() != 16 || keys.appEui.size() != 16 || keys.appKey.size() != 32 ||
        !isHex(keys.devEui) || !isHex(keys.appEui) || !isHex(keys.appKey))
        return std::nullopt;
    return keys;
}

KeyTaking badRecord(KeyTaking::Status status, int index)
{
    KeyTaking taking;
    taking.status = status;
    taking.line = index + 1;
    return taking;
}

KeyTaking failure(KeyTaking::Status status, const QString& detail)
{
    KeyTaking taking;
    taking.status = status;
    taking.detail = detail;
    return taking;
}

struct FileLines
{
    QStringList lines;
    QByteArray lineEnd;
};

// The file's own line ends are kept: a file made on a desktop that writes CR LF
// stays CR LF.
FileLines splitLines(const QByteArray& bytes)
{
    FileLines file;
    const int firstEnd = bytes.indexOf('\n');
    file.lineEnd = firstEnd > 0 && bytes.at(firstEnd - 1) == '\r' ? "\r\n" : "\n";
    QList<QByteArray> raw = bytes.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    for (QByteArray& line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        file.lines.append(QString::fromLocal8Bit(line));
    }
    return file;
}

QByteArray joinLines(const FileLines& file)
{
    QByteArray bytes;
    for (const QString& line : file.lines)
        bytes += line.toLocal8Bit() + file.lineEnd;
    return bytes;
}

} // namespace

std::optional<KeyRecord> KeysRecords::parse(const QString& line)
{
    return parseRecord(line);
}

KeyTaking KeysRecords::take(QStringList& lines, const QString& mcuId)
{
    std::optional<KeyRecord> earlier;
    for (int index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        if (line.size() > MaxUnusedLength) {
            if (!line.contains(mcuId))
                continue;
            earlier = parseRecord(line);
            if (!earlier)
                return badRecord(KeyTaking::Malformed, index);
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        // The first unused record: the device's own earlier record wins over it.
        if (earlier)
            break;
        const std::optional<KeyRecord> keys = parseRecord(line);
        if (!keys)
            return badRecord(KeyTaking::Malformed, index);
        // Only the length tells a used record: one that its mark leaves short
        // would be handed to the next device as well.
        if (line.size() + 1 + mcuId.size() <= MaxUnusedLength)
            return badRecord(KeyTaking::TooShort, index);
        lines[index] = line + QLatin1Char(' ') + mcuId;
        KeyTaking taking;
        taking.status = KeyTaking::Taken;
        taking.keys = *keys;
        return taking;
    }
    KeyTaking taking;
    if (earlier) {
        taking.status = KeyTaking::Reused;
        taking.keys = *earlier;
    }
    return taking;
}

KeysFile::KeysFile(QString filePath, int lockWait) : path(std::move(filePath)), lockWaitMs(lockWait)
{
}

KeyTaking KeysFile::take(const QString& mcuId) const
{
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMs)) {
        qint64 pid = 0;
        QString host, application;
        const QString holder =
            lock.getLockInfo(&pid, &host, &application)
                ? QStringLiteral("%1 (process %2 on %3)").arg(application).arg(pid).arg(host)
                : QStringLiteral("unknown holder");
        return failure(KeyTaking::Locked, holder);
    }
    return takeLocked(mcuId);
}

KeyTaking KeysFile::takeLocked(const QString& mcuId) const
{
    // Opened first so that a file that could not be marked hands out nothing.
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly))
        return failure(KeyTaking::FileError, output.errorString());
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        return failure(KeyTaking::FileError, input.errorString());
    FileLines file = splitLines(input.readAll());
    input.close();

    const KeyTaking taking = KeysRecords::take(file.lines, mcuId);
    if (taking.status != KeyTaking::Taken)
        return taking; // nothing changed: the file stays as it is
    const QByteArray bytes = joinLines(file);
    if (output.write(bytes) != bytes.size() || !output.commit())
        return failure(KeyTaking::FileError, output.errorString());
    return taking;
}
