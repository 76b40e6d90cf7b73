#include "tests/bundle/ZipEntries.h"

#include <QFile>
#include <zip.h>

namespace ZipEntries {

std::optional<Entries> read(const QString& path)
{
    int problem = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &problem);
    if (!archive)
        return std::nullopt;
    Entries entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_file_t* file = zip_stat_index(archive, zip_uint64_t(index), 0, &stat) == 0
                               ? zip_fopen_index(archive, zip_uint64_t(index), 0)
                               : nullptr;
        if (!file) {
            zip_discard(archive);
            return std::nullopt;
        }
        QByteArray bytes(int(stat.size), '\0');
        const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (got != zip_int64_t(stat.size)) {
            zip_discard(archive);
            return std::nullopt;
        }
        entries.insert(QString::fromUtf8(stat.name), bytes);
    }
    zip_discard(archive);
    return entries;
}

bool write(const QString& path, const Entries& entries)
{
    int problem = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &problem);
    if (!archive)
        return false;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        zip_source_t* source =
            zip_source_buffer(archive, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        if (!source || zip_file_add(archive, it.key().toUtf8().constData(), source, 0) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

} // namespace ZipEntries
