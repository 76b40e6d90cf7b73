#include "tests/link/LogCapture.h"

namespace {

LogCapture* active = nullptr;

QtMessageHandler forward = nullptr;

// Debug lines are the protocol trace and are kept; anything louder is passed on.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (active && type == QtDebugMsg)
        active->lines.append(message);
    else if (forward)
        forward(type, context, message);
}

} // namespace

LogCapture::LogCapture() : previous(qInstallMessageHandler(collect))
{
    active = this;
    forward = previous;
}

LogCapture::~LogCapture()
{
    active = nullptr;
    qInstallMessageHandler(previous);
}
