#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

// Runs the event loop until `condition` holds or `timeoutMs` has passed, and
// says whether it holds. Unlike QTest::qWaitFor it does not sleep between
// looks, so a conversation of a hundred round trips on the in-process line is
// not paced by the waiting itself.
template <class Condition> bool waitUntil(Condition condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer look;
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    look.start(2);
    loop.exec();
    return condition();
}
