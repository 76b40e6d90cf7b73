#include "tools/cli/CliOutput.h"

#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <fcntl.h>
#include <unistd.h>

namespace CliOutput {

namespace {

bool debugLog = false;
int resultFd = STDOUT_FILENO;
void handleMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (!debugLog && (type == QtDebugMsg || type == QtInfoMsg))
        return;
    QFile err;
    if (err.open(stderr, QIODevice::WriteOnly))
        err.write(message.toLocal8Bit() + '\n');
}

void print(const QByteArray& bytes)
{
    QFile out;
    if (out.open(resultFd, QIODevice::WriteOnly))
        out.write(bytes);
}

} // namespace

void setDebugLog(bool log)
{
    debugLog = log;
    if (!log)
        QLoggingCategory::setFilterRules(QStringLiteral("quelt.link.debug=false"));
    qInstallMessageHandler(handleMessage);
}

void reserveStandardOutput()
{
    if (resultFd != STDOUT_FILENO)
        return;
    fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    if (saved < 0)
        return;
    resultFd = saved;
    const int sink = debugLog ? ::dup(STDERR_FILENO) : ::open("/dev/null", O_WRONLY);
    ::dup2(sink, STDOUT_FILENO);
    ::close(sink);
}

void printJson(const QJsonObject& object)
{
    print(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

void printJson(const QJsonArray& array)
{
    print(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

void printText(const QString& text)
{
    print(text.toUtf8());
}

} // namespace CliOutput
