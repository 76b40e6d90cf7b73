#include "tools/devsim/StandardInputLines.h"

#include <QSocketNotifier>
#include <csignal>
#include <unistd.h>

StandardInputLines::StandardInputLines(QObject* parent)
    : QObject(parent), notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    connect(notifier, &QSocketNotifier::activated, this, &StandardInputLines::readAvailable);
    // Started in the background of a shell, reading the terminal would stop the
    // whole simulator; ignored, the read fails instead and control input ends.
    std::signal(SIGTTIN, SIG_IGN);
}

void StandardInputLines::readAvailable()
{
    char chunk[1024];
    const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (count <= 0) {
        notifier->setEnabled(false);
        // The last line of a file need not end in a line feed.
        if (!partial.isEmpty())
            emit lineReceived(QString::fromUtf8(partial));
        partial.clear();
        return;
    }
    partial.append(chunk, static_cast<int>(count));
    int end;
    while ((end = partial.indexOf('\n')) >= 0) {
        emit lineReceived(QString::fromUtf8(partial.left(end)));
        partial.remove(0, end + 1);
    }
}
