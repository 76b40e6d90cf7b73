#include "production/line/KeysFileTurn.h"

#include "production/line/KeysFile.h"

#include <QLockFile>

namespace {

constexpr int RetryMs = 200;

} // namespace

KeysFileTurn::KeysFileTurn(QObject* parent) : QObject(parent)
{
    retry.setInterval(RetryMs);
    connect(&retry, &QTimer::timeout, this, &KeysFileTurn::tryNow);
}

KeysFileTurn::~KeysFileTurn() = default;

void KeysFileTurn::request(const QString& lockPath, int waitMs, Work work)
{
    retry.stop();
    lock = std::make_unique<QLockFile>(lockPath);
    deadline = QDeadlineTimer(waitMs);
    pending = std::move(work);
    holder.clear();
    tryNow();
}

void KeysFileTurn::cancel()
{
    if (waiting())
        end(Cancelled);
}

void KeysFileTurn::tryNow()
{
    if (lock->tryLock(0)) {
        end(Held);
        return;
    }
    if (lock->error() != QLockFile::LockFailedError) {
        end(NoLockFile);
        return;
    }
    if (holder.isEmpty()) {
        holder = KeysFile::holderOf(*lock);
        emit heldBy(holder);
    }
    if (deadline.hasExpired()) {
        end(TimedOut);
        return;
    }
    retry.start();
}

void KeysFileTurn::end(Result result)
{
    retry.stop();
    // Taken out first: the work may ask for the next turn.
    const std::unique_ptr<QLockFile> held = std::move(lock);
    const Work work = std::move(pending);
    pending = nullptr;
    work(result, holder);
}
