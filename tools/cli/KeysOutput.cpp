#include "tools/cli/KeysOutput.h"

#include "tools/cli/CliCommand.h"
#include "tools/cli/CliOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KeysOutput {

namespace {

const QString WithKeys = QStringLiteral("--with-keys");
const QString Output = QStringLiteral("--output");

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

bool take(QStringList& args, Request* request, QString* error)
{
    request->withKeys = args.removeAll(WithKeys) > 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString& word = args.at(i);
        if (word.startsWith(Output + QLatin1Char('='))) {
            request->path = word.mid(Output.size() + 1);
            args.removeAt(i--);
        } else if (word == Output) {
            if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) {
                *error = QStringLiteral("--output takes a file");
                return false;
            }
            request->path = args.at(i + 1);
            args.erase(args.begin() + i, args.begin() + i + 2);
            --i;
        }
    }
    return true;
}

int refuseKeysWithoutFile(bool withKeys, const QString& path, const QString& command)
{
    if (!withKeys || !path.isEmpty())
        return ExitOk;
    QTextStream(stderr) << QStringLiteral("quelt-cli %1: --with-keys writes keys only to a file: "
                                          "give it with --output FILE")
                               .arg(command)
                        << Qt::endl;
    return ExitUsage;
}

bool writeOwnerOnly(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target(path);
    QByteArray pattern = QFile::encodeName(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    // mkstemp makes the file 0600 whatever the umask: the keys are never readable by others.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                         ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed ||
        ::rename(pattern.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) !=
            0) {
        *error = QString::fromLocal8Bit(std::strerror(written && closed ? errno : savedErrno));
        ::unlink(pattern.constData());
        return false;
    }
    return true;
}

int deliver(const Request& request, const QByteArray& bytes)
{
    if (request.path.isEmpty()) {
        CliOutput::printText(QString::fromUtf8(bytes));
        return ExitOk;
    }
    QString error;
    if (writeOwnerOnly(request.path, bytes, &error))
        return ExitOk;
    QTextStream(stderr) << QStringLiteral("cannot write %1: %2").arg(request.path, error)
                        << Qt::endl;
    return ExitUsage;
}

} // namespace KeysOutput
