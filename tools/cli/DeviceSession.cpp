#include "tools/cli/DeviceSession.h"

#include "link/core/LinkModels.h"
#include "link/core/PortEnumerator.h"
#include "link/core/SerialDevicePort.h"
#include "link/core/UnreadValues.h"
#include "params/core/DeviceCatalogue.h"
#include "params/core/ModelParameters.h"
#include "params/core/ParameterIds.h"
#include "params/core/ParameterJson.h"
#include "params/core/StoredParameter.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/CliOutput.h"

#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int StatePollMs = 50;

using LinkModels::isGze;

void report(const QString& text)
{
    QTextStream(stderr) << text << Qt::endl;
}

} // namespace

DeviceSession::DeviceSession(const DeviceOptions& deviceOptions)
    : options(deviceOptions), exchanger(deviceValues, std::make_unique<SerialDevicePort>())
{
    CliOutput::reserveStandardOutput();
    exchanger.setTimeouts(LinkTimeouts().scaled(options.timeScale));
    const auto recorded = [this](auto record) {
        return [this, record](auto&&... args) {
            record(args...);
            if (wake)
                wake();
        };
    };
    connect(&exchanger, &DeviceExchanger::DeviceConnected, this,
            recorded([this](EDeviceType) { connected = true; }));
    connect(&exchanger, &DeviceExchanger::DeviceInBootloader, this,
            recorded([this] { inBootloader = true; }));
    connect(&exchanger, &DeviceExchanger::StateLoaded, this, recorded([this] { ++statesLoaded; }));
    connect(&exchanger, &DeviceExchanger::SettingsLoaded, this,
            recorded([this] { ++settingsLoaded; }));
    connect(&exchanger, &DeviceExchanger::ValueDropped, this,
            recorded([this](int id, int, int) { unreadIds.append(uint16_t(id)); }));
    connect(&exchanger, &DeviceExchanger::CommandAnswered, this,
            recorded([this](int code) { commandsAnswered.append(code); }));
    connect(&exchanger, &DeviceExchanger::PasswordAnswered, this,
            recorded([this](DeviceExchanger::PasswordStatus status) { passwordStatus = status; }));
    connect(
        &exchanger, &DeviceExchanger::FirmwareUpdateFinished, this,
        recorded([this](DeviceExchanger::FirmwareOutcome outcome) { firmwareOutcome = outcome; }));
    // No translator is installed here: the texts are the link's English sources.
    connect(&exchanger, &DeviceExchanger::FWUpdMessage, this,
            [this](const QString& text) { firmwareMessage = text; });
    connect(&exchanger, &DeviceExchanger::ExchangeError, this,
            recorded([this](const QString& text) {
                linkFailed = true;
                linkError = text;
                ++linkErrors;
            }));
    connect(&exchanger, &DeviceExchanger::DeviceDisconnected, this,
            recorded([this] { linkFailed = linkFailed || !restartExpected; }));
}

uint8_t DeviceSession::model() const
{
    return deviceValues.currentDeviceType;
}

QString DeviceSession::devEui() const
{
    return QString::fromLatin1(
        StoredParameter::bytes(deviceValues, StateId::DevEui).toHex().toUpper());
}

QString DeviceSession::portName() const
{
    if (!options.port.isEmpty())
        return options.port;
    // The search opens the last port with the device's USB ids.
    QString name;
    for (const SerialPortDescription& port : SystemPortEnumerator().availablePorts()) {
        if (isDeviceUsbPort(port))
            name = port.name;
    }
    return name;
}

int DeviceSession::open(uint8_t expectedModel)
{
    deviceValues.currentDeviceType = static_cast<EDeviceType>(expectedModel);
    if (!exchanger.SearchDevice(options.port)) {
        if (linkError.isEmpty())
            report(options.port.isEmpty() ? QStringLiteral("No device found")
                                          : QStringLiteral("Cannot open %1").arg(options.port));
        else
            report(linkError);
        return ExitLinkFailure;
    }
    const Outcome outcome = waitUntil([this] { return connected || inBootloader; });
    if (outcome == Outcome::Done && inBootloader) {
        exchanger.Disconnect();
        report(QStringLiteral("The device is waiting in its bootloader for a firmware file: "
                              "bring it back with quelt-cli firmware FILE --recover"));
        return ExitLinkFailure;
    }
    return outcome == Outcome::Done ? ExitOk : failure(outcome);
}

int DeviceSession::readState()
{
    // A model without state values never sees its state read end.
    if (ModelStateIds(model()).isEmpty())
        return ExitOk;
    const int before = statesLoaded;
    const Outcome outcome = waitUntil([this, before] { return statesLoaded > before; }, true);
    return outcome == Outcome::Done ? completeness() : failure(outcome);
}

int DeviceSession::readSettings()
{
    // A model without settings never sees its settings read end.
    if (ModelSettingIds(model()).isEmpty())
        return ExitOk;
    const int before = settingsLoaded;
    exchanger.LoadSettings();
    const Outcome outcome = waitUntil([this, before] { return settingsLoaded > before; });
    return outcome == Outcome::Done ? completeness() : failure(outcome);
}

int DeviceSession::writeSettings(const SettingsValues& wanted,
                                 const VerifiedWrite::Options& writeOptions,
                                 VerifiedWriteResult* result)
{
    std::optional<VerifiedWriteResult> finished;
    VerifiedWrite write(exchanger, model(), writeOptions);
    connect(&write, &VerifiedWrite::Finished, this, [&](const VerifiedWriteResult& outcome) {
        finished = outcome;
        if (wake)
            wake();
    });
    write.start(wanted);
    const Outcome outcome = waitUntil([&finished] { return finished.has_value(); });
    if (outcome != Outcome::Done)
        return failure(outcome);
    *result = *finished;
    return ExitOk;
}

int DeviceSession::sendCommand(si_cmd_e code)
{
    const int answeredBefore = commandsAnswered.count(code);
    exchanger.SendCommand(code);
    // Models 16 and 50 hold commands back until a state poll kicks the queue.
    const Outcome outcome = waitUntil(
        [this, code, answeredBefore] { return commandsAnswered.count(code) > answeredBefore; },
        !ModelStateIds(model()).isEmpty());
    return outcome == Outcome::Done ? ExitOk : failure(outcome);
}

int DeviceSession::sendPassword(uint16_t password)
{
    passwordStatus.reset();
    exchanger.SendPassword(password);
    const Outcome outcome =
        waitUntil([this] { return passwordStatus.has_value(); }, !ModelStateIds(model()).isEmpty());
    if (outcome != Outcome::Done)
        return failure(outcome);
    switch (*passwordStatus) {
    case DeviceExchanger::PasswordStatus::Granted:
        return ExitOk;
    case DeviceExchanger::PasswordStatus::Wrong:
        report(QStringLiteral("Wrong password"));
        return ExitRefused;
    case DeviceExchanger::PasswordStatus::AttemptsExceeded:
        report(QStringLiteral("Exceed number of attempts"));
        return ExitRefused;
    case DeviceExchanger::PasswordStatus::NotSupported:
    case DeviceExchanger::PasswordStatus::Unknown:
        break;
    }
    report(QStringLiteral("The device did not accept the password"));
    return ExitRefused;
}

int DeviceSession::updateFirmware(const QString& path, const std::function<void(int)>& progress)
{
    exchanger.SetFirmwareFilename(path);
    exchanger.SendCommand(DeviceCommand::GoToBootloader);
    // Models 16 and 50 hold the command back until a state poll kicks the queue.
    // One kick only: a poll would go on writing read requests to the bootloader.
    if (isGze(EDeviceType(model())))
        exchanger.LoadState();
    return finishFirmwareUpdate(path, progress);
}

int DeviceSession::recoverFirmware(const QString& path, const std::function<void(int)>& progress)
{
    deviceValues.currentDeviceType = static_cast<EDeviceType>(options.model.value_or(PK20));
    exchanger.SetFirmwareFilename(path);
    if (!exchanger.RecoverDevice(options.port)) {
        report(!linkError.isEmpty()     ? linkError
               : options.port.isEmpty() ? QStringLiteral("No device found")
                                        : QStringLiteral("Cannot open %1").arg(options.port));
        return ExitLinkFailure;
    }
    return finishFirmwareUpdate(path, progress);
}

int DeviceSession::finishFirmwareUpdate(const QString& path,
                                        const std::function<void(int)>& progress)
{
    firmwareOutcome.reset();
    const int errorsBefore = linkErrors;
    const QMetaObject::Connection shown =
        connect(&exchanger, &DeviceExchanger::FWUpdPercent, this, progress);
    restartExpected = true;
    // A lost line ends the update through the link's watchdog; an error before
    // the switch (the command never answered) ends it as well.
    const Outcome outcome = waitUntil(
        [this, errorsBefore] { return firmwareOutcome.has_value() || linkErrors > errorsBefore; });
    restartExpected = false;
    disconnect(shown);
    if (outcome == Outcome::TimedOut)
        return failure(outcome);
    if (firmwareOutcome == DeviceExchanger::FirmwareOutcome::Done)
        return ExitOk;
    const bool byBootloader = firmwareOutcome == DeviceExchanger::FirmwareOutcome::Failed ||
                              firmwareOutcome == DeviceExchanger::FirmwareOutcome::FlashCorrupted ||
                              firmwareOutcome == DeviceExchanger::FirmwareOutcome::FileUnreadable;
    report(byBootloader ? firmwareMessage : linkError);
    if (firmwareOutcome == DeviceExchanger::FirmwareOutcome::ConnectionLost)
        report(QStringLiteral("If the device waits in its bootloader, plug it in again and run: "
                              "quelt-cli firmware %1 --recover")
                   .arg(path));
    return ExitLinkFailure;
}

int DeviceSession::completeness() const
{
    if (unreadIds.size() == stepUnreadIds)
        return ExitOk;
    report(UnreadValues::describe(unreadIds.mid(stepUnreadIds)));
    return ExitLinkFailure;
}

DeviceSession::Outcome DeviceSession::waitUntil(const std::function<bool()>& done, bool pollState)
{
    // Answers are only read in the loop below, so none of this step's is counted yet.
    stepUnreadIds = unreadIds.size();
    if (done())
        return Outcome::Done;
    if (linkFailed)
        return Outcome::LinkFailed;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(options.timeoutSeconds * 1000);
    QTimer poll;
    if (pollState) {
        // What the main window's state poll does: queue a state read whenever
        // the queue has run empty, and kick the queue otherwise.
        connect(&poll, &QTimer::timeout, &exchanger, &DeviceExchanger::LoadState);
        poll.start(StatePollMs);
        exchanger.LoadState();
    }
    wake = [&] {
        if (done() || linkFailed)
            loop.quit();
    };
    if (!done() && !linkFailed)
        loop.exec();
    wake = nullptr;
    if (done())
        return Outcome::Done;
    return linkFailed ? Outcome::LinkFailed : Outcome::TimedOut;
}

int DeviceSession::failure(Outcome outcome) const
{
    // Answers came, but in a form the link drops (a device type of the wrong
    // size leaves the link waiting for nothing): that, not silence, is the fault.
    if (outcome == Outcome::TimedOut && unreadIds.size() > stepUnreadIds)
        return completeness();
    if (outcome == Outcome::TimedOut)
        report(QStringLiteral("No answer from the device within %1 s").arg(options.timeoutSeconds));
    else
        report(linkError.isEmpty() ? QStringLiteral("Connection with device is lost") : linkError);
    return ExitLinkFailure;
}
