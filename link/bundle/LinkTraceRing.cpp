#include "link/bundle/LinkTraceRing.h"

#include "link/bundle/BundleSecrets.h"
#include "link/core/LinkLog.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>
#include <cstring>
#include <deque>

namespace LinkTraceRing {

namespace {

QMutex guard;
std::deque<QString> kept;
int capacity = 0;
QtMessageHandler previous = nullptr;

// Packets are traced as Latin-1 text; a line without a sync byte holds none.
QString masked(const QString& line)
{
    if (!line.contains(QChar(0xAA)))
        return line;
    return QString::fromLatin1(LinkLog::maskParameters(line.toLatin1(), BundleSecrets::leftOut));
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && std::strcmp(context.category, linkLog().categoryName()) == 0) {
        const QString line = masked(message);
        QMutexLocker lock(&guard);
        kept.push_back(line);
        while (int(kept.size()) > capacity)
            kept.pop_front();
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

void start(int lineCapacity)
{
    QMutexLocker lock(&guard);
    if (capacity > 0)
        return;
    capacity = lineCapacity;
    previous = qInstallMessageHandler(handle);
}

QStringList lines()
{
    QMutexLocker lock(&guard);
    QStringList all;
    all.reserve(int(kept.size()));
    for (const QString& line : kept)
        all.append(line);
    return all;
}

} // namespace LinkTraceRing
