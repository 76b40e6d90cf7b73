#include "DeviceSession.h"

#include "CliCommand.h"
#include "CliOutput.h"
#include "DeviceCatalogue.h"
#include "ModelParameters.h"
#include "ParameterJson.h"
#include "PortEnumerator.h"

#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int StatePollMs = 50;

// The link's refusals that are not the device's: bad input or no device. No
// translator is installed here, so the link's texts are its English sources.
int exitForError(const QString& text)
{
    if (text == QLatin1String("Can't save settings, region settings is empty"))
        return ExitUsage;
    if (text == QLatin1String("Can't save settings, device isn't connected"))
        return ExitLinkFailure;
    return ExitRefused;
}

void report(const QString& text)
{
    QTextStream(stderr) << text << Qt::endl;
}

} // namespace

DeviceSession::DeviceSession(const DeviceOptions& deviceOptions) : options(deviceOptions)
{
    CliOutput::reserveStandardOutput();
    const auto recorded = [this](auto record) {
        return [this, record](auto&&... args) {
            record(args...);
            if (wake)
                wake();
        };
    };
    connect(&exchanger, &DeviceExchanger::DeviceConnected, this,
            recorded([this](EDeviceType) { connected = true; }));
    connect(&exchanger, &DeviceExchanger::StateLoaded, this, recorded([this] { ++statesLoaded; }));
    connect(&exchanger, &DeviceExchanger::SettingsLoaded, this,
            recorded([this] { ++settingsLoaded; }));
    connect(&exchanger, &DeviceExchanger::InfoMessage, this, recorded([this](const QString& text) {
        messages.append({false, text});
    }));
    connect(&exchanger, &DeviceExchanger::ErrorMessage, this, recorded([this](const QString& text) {
        messages.append({true, text});
    }));
    connect(&exchanger, &DeviceExchanger::ExchangeError, this,
            recorded([this](const QString& text) {
                linkFailed = true;
                linkError = text;
            }));
    connect(&exchanger, &DeviceExchanger::DeviceDisconnected, this,
            recorded([this] { linkFailed = true; }));
}

uint8_t DeviceSession::model() const
{
    return currentDeviceType;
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
    currentDeviceType = static_cast<EDeviceType>(expectedModel);
    if (!exchanger.SearchDevice(options.port)) {
        if (linkError.isEmpty())
            report(options.port.isEmpty() ? QStringLiteral("No device found")
                                          : QStringLiteral("Cannot open %1").arg(options.port));
        else
            report(linkError);
        return ExitLinkFailure;
    }
    const Outcome outcome = waitUntil([this] { return connected; });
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

int DeviceSession::saveSettings()
{
    const int messagesBefore = messages.size();
    exchanger.SaveSettings();
    const Outcome outcome =
        waitUntil([this, messagesBefore] { return messages.size() > messagesBefore; });
    return outcome == Outcome::Done ? verdict(messagesBefore) : failure(outcome);
}

int DeviceSession::sendCommand(si_cmd_e code)
{
    // Commands answer with no signal. A state read queued behind the command can
    // only finish after the command's answer has been handled, and the poll also
    // kicks the queue of models 16 and 50, which hold commands back until then.
    if (ModelStateIds(model()).isEmpty()) {
        report(QStringLiteral("Model %1 reports no state: its commands cannot be confirmed")
                   .arg(model()));
        return ExitUsage;
    }
    exchanger.SendCommand(code);
    return readState();
}

int DeviceSession::sendPassword(uint16_t password)
{
    const int messagesBefore = messages.size();
    const int statesBefore = statesLoaded;
    exchanger.SendPassword(password);
    // Statuses other than granted, wrong and locked out come with no message:
    // the state read behind the password then ends the wait.
    const Outcome outcome = waitUntil(
        [this, messagesBefore, statesBefore] {
            return messages.size() > messagesBefore || statesLoaded > statesBefore;
        },
        !ModelStateIds(model()).isEmpty());
    if (outcome != Outcome::Done)
        return failure(outcome);
    if (messages.size() == messagesBefore) {
        report(QStringLiteral("The device did not accept the password"));
        return ExitRefused;
    }
    return verdict(messagesBefore);
}

int DeviceSession::completeness() const
{
    const int dropped = CliOutput::wrongSizeValues() - stepWrongSizes;
    if (dropped == 0)
        return ExitOk;
    report(QStringLiteral("The device sent %1 value(s) of the wrong size; they were not read")
               .arg(dropped));
    return ExitLinkFailure;
}

int DeviceSession::verdict(int messagesBefore) const
{
    const Message& answer = messages.at(messagesBefore);
    if (!answer.error)
        return ExitOk;
    report(answer.text);
    return exitForError(answer.text);
}

DeviceSession::Outcome DeviceSession::waitUntil(const std::function<bool()>& done, bool pollState)
{
    // Answers are only read in the loop below, so none of this step's is counted yet.
    stepWrongSizes = CliOutput::wrongSizeValues();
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
    if (outcome == Outcome::TimedOut && CliOutput::wrongSizeValues() > stepWrongSizes)
        return completeness();
    if (outcome == Outcome::TimedOut)
        report(QStringLiteral("No answer from the device within %1 s").arg(options.timeoutSeconds));
    else
        report(linkError.isEmpty() ? QStringLiteral("Connection with device is lost") : linkError);
    return ExitLinkFailure;
}
