#include "link/bundle/BundleArchive.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>
#include <memory>
#include <zip.h>

namespace BundleArchive {

const char* const ManifestName = "bundle.json";

namespace {

// A bundle holds a few hundred kilobytes; far larger entries are no bundle's
// and are refused before they are inflated.
constexpr qint64 MaxArchiveSize = 64 * 1024 * 1024;
constexpr zip_uint64_t MaxEntrySize = 16 * 1024 * 1024;

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString zipMessage(zip_error_t* zipError)
{
    return QString::fromUtf8(zip_error_strerror(zipError));
}

QString archiveMessage(zip_t* archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

QByteArray manifest(const Files& files)
{
    QJsonArray listed;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        listed.append(QJsonObject{{QStringLiteral("name"), it.key()},
                                  {QStringLiteral("sha256"), sha256(it.value())},
                                  {QStringLiteral("size"), it.value().size()}});
    return QJsonDocument(QJsonObject{{QStringLiteral("format"), Format},
                                     {QStringLiteral("created"),
                                      QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                                     {QStringLiteral("files"), listed}})
        .toJson(QJsonDocument::Indented);
}

// The zip made in memory, so that the file is written once, whole.
std::optional<QByteArray> zipped(const Files& files, QString* error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &zipError) : nullptr;
    if (!archive) {
        *error = zipMessage(&zipError);
        if (buffer)
            zip_source_free(buffer);
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    // The buffer outlives the archive's closing, which writes into it.
    zip_source_keep(buffer);
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> kept(buffer, zip_source_free);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        zip_source_t* source =
            zip_source_buffer(archive, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        const zip_int64_t index = source ? zip_file_add(archive, it.key().toUtf8().constData(),
                                                        source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                                         : -1;
        if (index < 0) {
            *error = archiveMessage(archive);
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            return std::nullopt;
        }
    }
    if (zip_close(archive) != 0) {
        *error = archiveMessage(archive);
        zip_discard(archive);
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0) {
        *error = QStringLiteral("the archive made in memory cannot be read");
        return std::nullopt;
    }
    QByteArray bytes(int(stat.size), '\0');
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    if (read != zip_int64_t(stat.size)) {
        *error = QStringLiteral("the archive made in memory cannot be read");
        return std::nullopt;
    }
    return bytes;
}

using Archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;

std::optional<QByteArray> entry(zip_t* archive, const QString& name, QString* error)
{
    const zip_int64_t index = zip_name_locate(archive, name.toUtf8().constData(), 0);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0) {
        *error = QStringLiteral("%1 is missing").arg(name);
        return std::nullopt;
    }
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > MaxEntrySize) {
        *error = QStringLiteral("%1 is larger than any bundle's file").arg(name);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file) {
        *error = QStringLiteral("%1 cannot be read: %2").arg(name, archiveMessage(archive));
        return std::nullopt;
    }
    QByteArray bytes(int(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    const QString problem = QString::fromUtf8(zip_file_strerror(file));
    zip_fclose(file);
    if (read != zip_int64_t(stat.size)) {
        *error = QStringLiteral("%1 cannot be read: %2").arg(name, problem);
        return std::nullopt;
    }
    return bytes;
}

std::optional<Files> checkedFiles(zip_t* archive, QString* error)
{
    const std::optional<QByteArray> listing = entry(archive, QLatin1String(ManifestName), error);
    if (!listing)
        return std::nullopt;
    const QJsonObject document = QJsonDocument::fromJson(*listing).object();
    const QJsonValue format = document.value(QStringLiteral("format"));
    if (!format.isDouble() || format.toInt() < 1) {
        *error = QStringLiteral("%1 gives no format").arg(QLatin1String(ManifestName));
        return std::nullopt;
    }
    if (format.toInt() > Format) {
        *error = QStringLiteral("the bundle has format %1, newer than this program's %2")
                     .arg(format.toInt())
                     .arg(Format);
        return std::nullopt;
    }
    Files files;
    for (const QJsonValue& value : document.value(QStringLiteral("files")).toArray()) {
        const QString name = value.toObject().value(QStringLiteral("name")).toString();
        if (!isSafeName(name) || name == QLatin1String(ManifestName) || files.contains(name)) {
            *error = QStringLiteral("%1 lists an unusable file name \"%2\"")
                         .arg(QLatin1String(ManifestName), name);
            return std::nullopt;
        }
        const std::optional<QByteArray> bytes = entry(archive, name, error);
        if (!bytes)
            return std::nullopt;
        if (sha256(*bytes) != value.toObject().value(QStringLiteral("sha256")).toString()) {
            *error = QStringLiteral("%1 does not match its SHA-256 in %2")
                         .arg(name, QLatin1String(ManifestName));
            return std::nullopt;
        }
        files.insert(name, *bytes);
    }
    // What the manifest does not vouch for is not part of the bundle.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const QString name = QString::fromUtf8(zip_get_name(archive, zip_uint64_t(index), 0));
        if (name != QLatin1String(ManifestName) && !files.contains(name)) {
            *error =
                QStringLiteral("%1 is not listed in %2").arg(name, QLatin1String(ManifestName));
            return std::nullopt;
        }
    }
    return files;
}

} // namespace

bool isSafeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return false;
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
        for (const QChar c : part) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                return false;
        }
    }
    return true;
}

bool write(const QString& path, const Files& files, QString* error)
{
    Files all = files;
    all.insert(QLatin1String(ManifestName), manifest(files));
    const std::optional<QByteArray> bytes = zipped(all, error);
    if (!bytes)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

std::optional<Files> read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (file.size() > MaxArchiveSize) {
        *error = QStringLiteral("%1 is larger than any bundle").arg(path);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zipError);
    zip_t* opened =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr;
    if (!opened) {
        *error =
            QStringLiteral("%1 is no readable zip archive: %2").arg(path, zipMessage(&zipError));
        if (source)
            zip_source_free(source);
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    const Archive archive(opened, zip_discard);
    return checkedFiles(archive.get(), error);
}

} // namespace BundleArchive
