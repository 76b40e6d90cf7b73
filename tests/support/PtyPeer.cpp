#include "tests/support/PtyPeer.h"

#include "params/core/ParameterRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

PtyPeer::PtyPeer()
{
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    path = QString::fromLocal8Bit(name);
    plugged = std::make_unique<PluggedName>(path);
    termios mode{};
    tcgetattr(slave, &mode);
    cfmakeraw(&mode);
    tcsetattr(slave, TCSANOW, &mode);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
}

PtyPeer::~PtyPeer()
{
    close(master);
    close(slave);
}

int PtyPeer::slaveBaudRate() const
{
    termios mode{};
    tcgetattr(slave, &mode);
    switch (cfgetospeed(&mode)) {
    case B9600:
        return 9600;
    case B115200:
        return 115200;
    default:
        return 0;
    }
}

void PtyPeer::send(const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else
            QThread::msleep(1);
    }
}

void PtyPeer::readAvailable()
{
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(master, chunk, sizeof chunk)) > 0)
        received.append(chunk, int(n));
}

std::optional<WireRequest> PtyPeer::takeRequest()
{
    using namespace PacketFormat;
    if (received.size() < HeaderSize)
        return std::nullopt;
    const int total = readLe16(received.constData() + 1) + FrameOverhead;
    if (received.size() < total)
        return std::nullopt;
    WireRequest request;
    request.frame = received.left(total);
    received.remove(0, total);
    request.type = uint8_t(request.frame[3]);
    const char* payload = request.frame.constData() + HeaderSize;
    if (request.type == SettingsBlock)
        return request;
    request.counter = readLe32(payload);
    request.value = request.type == CommandRequest ? uint8_t(payload[4]) : readLe16(payload + 4);
    return request;
}

std::optional<WireRequest> PtyPeer::nextRequest(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        readAvailable();
        if (auto request = takeRequest())
            return request;
        QThread::msleep(1);
    } while (clock.elapsed() < timeoutMs);
    return std::nullopt;
}

QList<WireRequest> PtyPeer::requestsWithin(int timeoutMs)
{
    QList<WireRequest> requests;
    QElapsedTimer clock;
    clock.start();
    while (auto request = nextRequest(int(qMax<qint64>(0, timeoutMs - clock.elapsed()))))
        requests.append(*request);
    return requests;
}

QByteArray PtyPeer::bytesWithin(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        readAvailable();
        QThread::msleep(1);
    } while (clock.elapsed() < timeoutMs);
    QByteArray bytes;
    bytes.swap(received);
    return bytes;
}

void PtyPeer::answer(const WireRequest& request, uint8_t deviceType)
{
    using namespace PacketFormat;
    switch (request.type) {
    case ReadParameterRequest: {
        QByteArray value(GetParamSize(GetParamIndex(request.value)), '\0');
        if (request.value == 1007)
            value[0] = char(deviceType);
        send(GetParamIndex(request.value) == InvalidParamPosition
                 ? valueAnswerWithSize(request.value, 0, {})
                 : valueAnswer(request.value, value));
        break;
    }
    case CommandRequest:
        send(emptyAnswer(CommandAnswer));
        break;
    case WriteParameterRequest:
        send(emptyAnswer(WriteParameterAnswer));
        break;
    case SettingsBlock:
        send(statusAnswer(SettingsBlockAnswer, 0));
        break;
    case PasswordRequest:
        send(statusAnswer(PasswordAnswer, 52));
        break;
    default:
        break;
    }
}

QByteArray valueAnswerWithSize(uint16_t id, uint8_t size, const QByteArray& value)
{
    QByteArray payload(4, '\0');
    PacketFormat::appendLe16(payload, id);
    payload.append(char(size));
    payload.append(value);
    return PacketFormat::frame(PacketFormat::ParameterValue, payload);
}

QByteArray valueAnswer(uint16_t id, const QByteArray& value)
{
    return valueAnswerWithSize(id, uint8_t(value.size()), value);
}

QByteArray statusAnswer(PacketFormat::PacketType type, uint8_t status)
{
    QByteArray payload(4, '\0');
    payload.append(char(status));
    return PacketFormat::frame(type, payload);
}

QByteArray emptyAnswer(PacketFormat::PacketType type)
{
    return PacketFormat::frame(type, QByteArray(4, '\0'));
}
