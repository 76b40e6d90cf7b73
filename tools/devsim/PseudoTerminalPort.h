#pragma once

#include "tools/devsim/SimulatorLine.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

class QSocketNotifier;

// The device end of a pseudo-terminal. The client opens slavePath() as its
// serial port. The port keeps a descriptor of the slave open itself, in raw
// mode: the line discipline then never echoes or edits bytes, the client can
// close and reopen the port without the master reporting a hang-up, and the
// line settings the client chose (its baud rate) can be read back. Output that
// nobody reads for a while is dropped, as a real USB port drops what arrives
// while it is closed, so a client never opens the port onto stale answers.
class PseudoTerminalPort : public SimulatorLine
{
    Q_OBJECT

public:
    explicit PseudoTerminalPort(QObject* parent = nullptr);
    ~PseudoTerminalPort() override;

    // False with a message when the system has no pseudo-terminal to give.
    bool open(QString* error);
    QString slavePath() const { return path; }

    int baudRate() const override;
    void write(const QByteArray& bytes) override;

private:
    void readMaster();
    void flushPending();
    void close();
    void dropUnreadOutput();

    int masterFd = -1;
    int slaveFd = -1;
    QString path;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;
    QByteArray pending; // written by us, not yet taken by the pty
    QTimer unreadCheck;
    bool wroteSinceCheck = false;
    int unreadAtCheck = 0;
};
