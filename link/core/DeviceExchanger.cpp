#include "link/core/DeviceExchanger.h"

#include "link/core/LinkLog.h"

#include <QIODevice>
#include <QTimer>

namespace {

constexpr uint8_t TransmissionsPerRequest = 3;

QTimer* makeTimer(QObject* parent)
{
    // Every start names its wait, taken from the link's time-outs.
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    return timer;
}

} // namespace

DeviceExchanger::DeviceExchanger(DeviceValues& values, std::unique_ptr<DevicePort> port,
                                 QObject* parent)
    : QObject(parent), deviceValues(values), devicePort(port.release()),
      commandTimer(makeTimer(this)), reconnectTimer(makeTimer(this)), devTypeTimer(makeTimer(this)),
      fmwUpdateTimer(makeTimer(this)), portEnumerator(std::make_unique<SystemPortEnumerator>()),
      clock([] { return QDateTime::currentDateTimeUtc(); })
{
    qRegisterMetaType<EDeviceType>();
    qRegisterMetaType<PasswordStatus>();
    qRegisterMetaType<SaveResult>();
    qRegisterMetaType<FirmwareOutcome>();
    devicePort->setParent(this);
    connect(devicePort->io(), &QIODevice::readyRead, this, &DeviceExchanger::ParseData);
    connect(devicePort, &DevicePort::unplugged, this, &DeviceExchanger::PortFailed);
    connect(commandTimer, &QTimer::timeout, this, &DeviceExchanger::CommandTimeout);
    connect(reconnectTimer, &QTimer::timeout, this, &DeviceExchanger::ReconnectDevice);
    connect(devTypeTimer, &QTimer::timeout, this, &DeviceExchanger::GetDevType);
    connect(fmwUpdateTimer, &QTimer::timeout, this, &DeviceExchanger::FmwUpdateTimeout);
}

DeviceExchanger::~DeviceExchanger() = default;

void DeviceExchanger::setPortEnumerator(std::unique_ptr<PortEnumerator> enumerator)
{
    portEnumerator = std::move(enumerator);
}

void DeviceExchanger::setClock(std::function<QDateTime()> newClock)
{
    clock = std::move(newClock);
}

void DeviceExchanger::Enqueue(uint16_t value, RequestKind kind)
{
    requestQueue.append(ExchangeRequest{value, kind, 0});
}

void DeviceExchanger::RemoveHead()
{
    if (requestQueue.isEmpty())
        return;
    const ExchangeRequest head = requestQueue.takeFirst();
    if (head.kind == ReadParameter && head.sends > 1)
        lateCopiesOwed[head.value] += head.sends - 1;
}

bool DeviceExchanger::HeadIs(RequestKind kind) const
{
    return !requestQueue.isEmpty() && requestQueue.first().kind == kind;
}

void DeviceExchanger::SendQueueHead()
{
    if (requestQueue.isEmpty()) {
        commandTimer->stop();
        return;
    }
    // A write to a closed port fails; the answer timer then ends the wait.
    ++requestQueue.first().sends;
    WriteToPort(PackRequest(requestQueue.first()));
    commandTimer->start(timeouts.answerMs);
}

void DeviceExchanger::WriteToPort(const QByteArray& bytes)
{
    // A closed port takes nothing; trying would only add a warning to the log.
    if (devicePort->isOpen())
        devicePort->io()->write(bytes);
}

void DeviceExchanger::SendHeadIfIdle()
{
    if (!commandTimer->isActive())
        SendQueueHead();
}

void DeviceExchanger::CommandTimeout()
{
    ++retryCount;
    if (retryCount < TransmissionsPerRequest) {
        qCDebug(linkLog) << "Timeout! Repeat request";
        SendQueueHead();
        return;
    }
    retryCount = 0;
    commandTimer->stop();
    devicePort->close();
    requestQueue.clear();
    deviceConnected = false;
    qCDebug(linkLog) << "Device answer timeout";
    emit ExchangeError(tr("Connection with device is lost"));
    emit DeviceDisconnected();
}

QString DeviceExchanger::openPortName() const
{
    return devicePort->isOpen() ? portName : QString();
}

void DeviceExchanger::Disconnect()
{
    if (devicePort->isOpen())
        devicePort->close();
    requestQueue.clear();
    commandTimer->stop();
    emit DeviceDisconnected();
}
