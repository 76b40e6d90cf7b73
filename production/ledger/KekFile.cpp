#include "production/ledger/KekFile.h"

#include "production/ledger/LedgerCrypto.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t OthersBits = S_IRWXG | S_IRWXO;

QString modeText(mode_t mode)
{
    return QStringLiteral("%1").arg(uint(mode & 07777), 4, 8, QLatin1Char('0'));
}

} // namespace

KekFile KekFile::read(const QString& path)
{
    KekFile kek;
    kek.path = path;
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0) {
        kek.problem = QStringLiteral("the key-encryption key %1 cannot be read: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return kek;
    }
    if (!S_ISREG(info.st_mode)) {
        kek.problem = QStringLiteral("the key-encryption key %1 is not a file").arg(path);
        return kek;
    }
    if (info.st_mode & OthersBits) {
        kek.status = NotOwnerOnly;
        kek.problem = QStringLiteral("the key-encryption key %1 has mode %2: it must be readable "
                                     "by its owner only (chmod 600 %1)")
                          .arg(path, modeText(info.st_mode));
        return kek;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        kek.problem = QStringLiteral("the key-encryption key %1 cannot be read: %2")
                          .arg(path, file.errorString());
        return kek;
    }
    // Read no more than a well-formed file holds: anything longer is wrong anyway.
    QByteArray text = file.read(LedgerCrypto::KeySize * 2 + 3);
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.endsWith('\r'))
        text.chop(1);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (!hex.match(QString::fromLatin1(text)).hasMatch()) {
        kek.status = Malformed;
        kek.problem = QStringLiteral("the key-encryption key %1 does not hold 64 hexadecimal "
                                     "digits and nothing else")
                          .arg(path);
    } else {
        kek.status = Read;
        kek.key = QByteArray::fromHex(text);
    }
    OPENSSL_cleanse(text.data(), size_t(text.size()));
    return kek;
}

bool KekFile::create(const QString& path, QString* error)
{
    QByteArray key = LedgerCrypto::randomBytes(LedgerCrypto::KeySize);
    if (key.isEmpty()) {
        *error = QStringLiteral("the system's random source gave no key");
        return false;
    }
    QByteArray text = key.toHex() + '\n';
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    // O_EXCL: an existing key (perhaps the one a ledger is sealed with) is never overwritten.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    bool written = false;
    if (fd >= 0) {
        // The mode given to open() passes through the umask, which only takes bits away.
        written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                  ::write(fd, text.constData(), size_t(text.size())) == text.size() &&
                  ::fsync(fd) == 0;
        if (!written)
            *error =
                QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        if (!written)
            ::unlink(QFile::encodeName(path).constData());
    } else if (errno == EEXIST) {
        *error = QStringLiteral("%1 exists already: a key-encryption key is never overwritten")
                     .arg(path);
    } else {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    OPENSSL_cleanse(text.data(), size_t(text.size()));
    return written;
}

QString KekFile::chosenPath(const QString& given)
{
    return given.isEmpty() ? QString::fromLocal8Bit(qgetenv(EnvironmentVariable)) : given;
}

QString KekFile::keyId(const QByteArray& key)
{
    return QString::fromLatin1(LedgerCrypto::sha256(key).left(8).toHex());
}
