#include "app/StartTrace.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

Q_LOGGING_CATEGORY(appStartLog, "quelt.app.start", QtInfoMsg)

namespace StartTrace {
namespace {

QElapsedTimer& clock()
{
    static QElapsedTimer timer;
    return timer;
}

std::vector<Mark>& steps()
{
    static std::vector<Mark> list;
    return list;
}

// The paint event comes before the window's widgets are drawn and flushed; the step
// ends when the event loop turns next.
class FirstPaintWatch : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] { mark("first paint"); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void begin()
{
    if (!clock().isValid())
        clock().start();
}

void mark(const char* step)
{
    begin();
    const double ms = double(clock().nsecsElapsed()) / 1e6;
    const double previous = steps().empty() ? 0.0 : steps().back().ms;
    steps().push_back({QString::fromLatin1(step), ms});
    qCDebug(appStartLog, "%-22s %8.1f ms  (at %.1f ms)", step, ms - previous, ms);
}

void markFirstPaint(QWidget* window)
{
    window->installEventFilter(new FirstPaintWatch(window));
}

const std::vector<Mark>& marks()
{
    return steps();
}

} // namespace StartTrace
