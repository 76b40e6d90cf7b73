#include "params/core/DeviceHistory.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t OwnerOnlyFolder = 0700;
constexpr mode_t OwnerOnlyFile = 0600;
const char* const TimeFormat = "yyyyMMdd'T'HHmmsszzz";

// Creates each missing folder of the path for the owner alone; an existing one
// is narrowed to the owner, so an older, wider folder does not stay readable.
bool makeOwnerFolder(const QString& path, QString* error)
{
    QString built;
    for (const QString& part : QDir::cleanPath(path).split(QLatin1Char('/'))) {
        built += part + QLatin1Char('/');
        if (part.isEmpty())
            continue;
        const QByteArray local = QFile::encodeName(built);
        if (::mkdir(local.constData(), OwnerOnlyFolder) != 0 && errno != EEXIST) {
            *error = QStringLiteral("cannot create %1: %2")
                         .arg(built, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    if (::chmod(QFile::encodeName(path).constData(), OwnerOnlyFolder) != 0) {
        *error = QStringLiteral("cannot protect %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

// Writes a new file readable by the owner only, never over an existing one.
bool writeOwnerFile(const QString& path, const QByteArray& content, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, OwnerOnlyFile);
    if (fd < 0) {
        *error = QStringLiteral("cannot create %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    QFile file;
    bool written = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
                   file.write(content) == content.size() && file.flush();
    written = written && ::fsync(fd) == 0;
    if (!written) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        file.close();
        QFile::remove(path);
    }
    return written;
}

} // namespace

QString DeviceHistory::defaultRoot()
{
    // The window runs as "quelt-configurator": this is its AppDataLocation,
    // named here so quelt-cli keeps the same history.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quelt-configurator/history");
}

DeviceHistory::DeviceHistory(QString rootFolder) : root(std::move(rootFolder)) {}

bool DeviceHistory::isDevEui(const QString& devEui)
{
    // All zeros is what storage holds before the device's DevEUI has been read.
    static const QRegularExpression sixteenHexDigits(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    return sixteenHexDigits.match(devEui).hasMatch() &&
           devEui != QLatin1String("0000000000000000");
}

QString DeviceHistory::deviceFolder(const QString& devEui) const
{
    return root + QLatin1Char('/') + devEui.toUpper();
}

std::optional<QString> DeviceHistory::save(const QString& devEui, uint8_t model,
                                           const SettingsValues& before,
                                           const QVector<uint16_t>& changed, const QDateTime& time,
                                           QString* error) const
{
    // The DevEUI comes from the device: it names a folder only in its one safe form.
    if (!isDevEui(devEui)) {
        *error = QStringLiteral("the device reported no usable DevEUI");
        return std::nullopt;
    }
    const QString folder = deviceFolder(devEui);
    if (!makeOwnerFolder(folder, error))
        return std::nullopt;
    QJsonObject params;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!SettingsChanges::isSecret(it.key()))
            params.insert(QString::number(it.key()),
                          QString::fromLatin1(it.value().toHex().toUpper()));
    }
    QJsonArray changedIds;
    for (uint16_t id : changed)
        changedIds.append(id);
    const QDateTime utc = time.toUTC();
    const QJsonObject document{{QStringLiteral("model"), model},
                               {QStringLiteral("time"), utc.toString(Qt::ISODateWithMs)},
                               {QStringLiteral("changed"), changedIds},
                               {QStringLiteral("params"), params}};
    const QByteArray content = QJsonDocument(document).toJson(QJsonDocument::Indented);
    // Two writes within one millisecond get distinct names.
    const QString stem = folder + QLatin1Char('/') + utc.toString(QLatin1String(TimeFormat));
    QString path = stem + QStringLiteral(".json");
    for (int n = 1; QFile::exists(path); ++n)
        path = stem + QStringLiteral("-%1.json").arg(n);
    if (!writeOwnerFile(path, content, error))
        return std::nullopt;
    return path;
}

QVector<DeviceHistory::Entry> DeviceHistory::entries(const QString& devEui) const
{
    QVector<Entry> found;
    if (!isDevEui(devEui))
        return found;
    const QDir folder(deviceFolder(devEui));
    for (const QFileInfo& info :
         folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
        Entry entry;
        entry.path = info.filePath();
        entry.time = QDateTime::fromString(document.value(QStringLiteral("time")).toString(),
                                           Qt::ISODateWithMs);
        entry.model = static_cast<uint8_t>(document.value(QStringLiteral("model")).toInt());
        for (const QJsonValue& id : document.value(QStringLiteral("changed")).toArray())
            entry.changed.append(static_cast<uint16_t>(id.toInt()));
        if (entry.time.isValid() && entry.model != 0)
            found.append(entry);
    }
    return found;
}
