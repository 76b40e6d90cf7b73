#include "link/core/FirmwareFile.h"

#include <QFile>
#include <QFileInfo>

namespace FirmwareFile {

Problem check(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Problem::Missing;
    if (info.isDir())
        return Problem::Directory;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Problem::Unreadable;
    // A device file or a pipe reports no size: one byte tells whether it has any.
    if (file.size() == 0 && file.read(1).isEmpty())
        return Problem::Empty;
    if (file.size() > MaxSize)
        return Problem::TooLarge;
    return Problem::None;
}

} // namespace FirmwareFile
