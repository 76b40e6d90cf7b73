#include "tests/link/FirmwareImage.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray image()
{
    QByteArray bytes;
    for (int i = 0; i < FirmwareImage::Size; ++i)
        bytes.append(char((i * 131) ^ (i >> 3)));
    return bytes;
}

} // namespace

QString FirmwareImage::write(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("update.qbf");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(image());
    return path;
}

QString FirmwareImage::digestLine()
{
    const QByteArray sha = QCryptographicHash::hash(image(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("firmware %1 %2").arg(Size).arg(QString::fromLatin1(sha));
}
