#include "production/ledger/WrapKeyFile.h"

#include <QFile>
#include <QRegularExpression>
#include <sys/stat.h>

std::optional<QByteArray> WrapKeyFile::read(const QString& path, QString* error)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        *error = QStringLiteral("%1: cannot be read").arg(path);
        return std::nullopt;
    }
    if ((status.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        *error = QStringLiteral("%1 has mode %2: a key file must be readable by its owner only "
                                "(chmod 600 %1)")
                     .arg(path)
                     .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
        return std::nullopt;
    }
    QFile file(path);
    // Twice the longest key and a CR LF: anything longer is not a key file.
    constexpr qint64 Longest = 2 * 32 + 2;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray text = file.read(Longest + 1);
    if (text.endsWith("\r\n"))
        text.chop(2);
    else if (text.endsWith('\n'))
        text.chop(1);
    static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{32}|[0-9A-Fa-f]{64})$"));
    if (!hex.match(QString::fromLatin1(text)).hasMatch()) {
        *error = QStringLiteral("%1 does not hold a key of 32 or 64 hexadecimal digits").arg(path);
        return std::nullopt;
    }
    return QByteArray::fromHex(text);
}
