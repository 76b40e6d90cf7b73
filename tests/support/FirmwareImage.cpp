#include "tests/support/FirmwareImage.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

QByteArray firmwareImage(int size)
{
    QByteArray image;
    image.reserve(size);
    for (int i = 0; i < size; ++i)
        image.append(char((i * 131) ^ (i >> 3)));
    return image;
}

QString writeFirmwareFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QString firmwareTakenLine(const QByteArray& image)
{
    return QStringLiteral("firmware %1 %2")
        .arg(image.size())
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()));
}
