#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QLockFile;

// Waits for the keys file's lock without holding the event loop: the lock is
// tried at once and then every few tenths of a second, until it is free, the
// wait is over or it is cancelled. The work runs with the lock held; the lock
// is let go when it returns.
class KeysFileTurn : public QObject
{
    Q_OBJECT

public:
    enum Result
    {
        Held,     // the work runs with the lock held
        TimedOut, // another station held the lock for the whole wait
        Cancelled,
        NoLockFile // the lock file cannot be made beside the keys file
    };
    using Work = std::function<void(Result result, const QString& holder)>;

    explicit KeysFileTurn(QObject* parent = nullptr);
    ~KeysFileTurn() override;

    // One turn at a time: a new request replaces a waiting one without running it.
    void request(const QString& lockPath, int waitMs, Work work);
    void cancel();
    bool waiting() const { return lock != nullptr; }

signals:
    // Another station holds the lock: who, for the operator. Told once a turn.
    void heldBy(const QString& holder);

private:
    void tryNow();
    void end(Result result);

    std::unique_ptr<QLockFile> lock;
    QTimer retry;
    QDeadlineTimer deadline;
    Work pending;
    QString holder;
};
