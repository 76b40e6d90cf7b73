#include "tools/devsim/PseudoTerminalPort.h"

#include <QSocketNotifier>
#include <QTextStream>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A client that has the port open reads within milliseconds.
constexpr int UnreadCheckMs = 500;

QString systemError(const char* call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call),
                                        QString::fromLocal8Bit(strerror(errno)));
}

int baudOf(speed_t speed)
{
    switch (speed) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    default:
        return 0;
    }
}

} // namespace

PseudoTerminalPort::PseudoTerminalPort(QObject* parent) : SimulatorLine(parent) {}

PseudoTerminalPort::~PseudoTerminalPort()
{
    close();
}

bool PseudoTerminalPort::open(QString* error)
{
    masterFd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (masterFd < 0) {
        *error = systemError("posix_openpt");
        return false;
    }
    // A program that runs the device in-process and starts others (a test
    // starting quelt-cli) must not hand them the pty.
    fcntl(masterFd, F_SETFD, FD_CLOEXEC);
    const char* name = nullptr;
    if (grantpt(masterFd) != 0 || unlockpt(masterFd) != 0 || !(name = ptsname(masterFd))) {
        *error = systemError("pseudo-terminal setup");
        close();
        return false;
    }
    path = QString::fromLocal8Bit(name);
    slaveFd = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios settings{};
    if (slaveFd < 0 || tcgetattr(slaveFd, &settings) != 0) {
        *error = systemError("open slave");
        close();
        return false;
    }
    cfmakeraw(&settings);
    tcsetattr(slaveFd, TCSANOW, &settings);

    readNotifier = new QSocketNotifier(masterFd, QSocketNotifier::Read, this);
    connect(readNotifier, &QSocketNotifier::activated, this, &PseudoTerminalPort::readMaster);
    writeNotifier = new QSocketNotifier(masterFd, QSocketNotifier::Write, this);
    writeNotifier->setEnabled(false);
    connect(writeNotifier, &QSocketNotifier::activated, this, &PseudoTerminalPort::flushPending);
    connect(&unreadCheck, &QTimer::timeout, this, &PseudoTerminalPort::dropUnreadOutput);
    unreadCheck.start(UnreadCheckMs);
    return true;
}

int PseudoTerminalPort::baudRate() const
{
    termios settings{};
    if (slaveFd < 0 || tcgetattr(slaveFd, &settings) != 0)
        return 0;
    return baudOf(cfgetospeed(&settings));
}

void PseudoTerminalPort::write(const QByteArray& bytes)
{
    if (masterFd < 0)
        return;
    pending.append(bytes);
    wroteSinceCheck = true;
    flushPending();
}

void PseudoTerminalPort::dropUnreadOutput()
{
    int unread = 0;
    if (ioctl(slaveFd, FIONREAD, &unread) != 0)
        return;
    // Still there from the last check with nothing added: nobody has the port open.
    if (unread > 0 && unread == unreadAtCheck && !wroteSinceCheck) {
        tcflush(slaveFd, TCIFLUSH);
        QTextStream(stderr) << "dropped " << unread + pending.size()
                            << " bytes nobody read (port closed)\n";
        pending.clear();
        writeNotifier->setEnabled(false);
        unread = 0;
        emit unreadOutputDropped();
    }
    unreadAtCheck = unread;
    wroteSinceCheck = false;
}

void PseudoTerminalPort::readMaster()
{
    char chunk[4096];
    QByteArray received;
    for (;;) {
        const ssize_t count = ::read(masterFd, chunk, sizeof chunk);
        if (count <= 0)
            break;
        received.append(chunk, static_cast<int>(count));
    }
    if (!received.isEmpty())
        emit bytesReceived(received);
}

void PseudoTerminalPort::flushPending()
{
    while (!pending.isEmpty()) {
        const ssize_t count =
            ::write(masterFd, pending.constData(), static_cast<size_t>(pending.size()));
        if (count <= 0)
            break;
        pending.remove(0, static_cast<int>(count));
    }
    // A client that does not read fills the pty's buffer: resume when it drains.
    writeNotifier->setEnabled(!pending.isEmpty());
}

void PseudoTerminalPort::close()
{
    unreadCheck.stop();
    delete readNotifier;
    readNotifier = nullptr;
    delete writeNotifier;
    writeNotifier = nullptr;
    if (slaveFd >= 0)
        ::close(slaveFd);
    if (masterFd >= 0)
        ::close(masterFd);
    slaveFd = masterFd = -1;
}
