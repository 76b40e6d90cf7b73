#include "link/fleet/FleetDevice.h"

#include "link/core/LinkModels.h"
#include "link/core/UnreadValues.h"
#include "params/core/ModelParameters.h"
#include "params/core/ParameterIds.h"
#include "params/core/ParameterJson.h"
#include "params/core/ParameterRegistry.h"
#include "params/core/PrintableText.h"
#include "params/core/SettingsProfile.h"

#include <utility>

namespace {

// What the main window's state poll does, faster: queue a state read whenever
// the identification reads have drained, and kick the queue otherwise.
constexpr int StatePollMs = 50;
constexpr int DefaultStepTimeoutSeconds = 120;

// What the device sent, escaped once here for every table, report and log.
QString zeroPaddedText(const QByteArray& bytes)
{
    const int end = bytes.indexOf('\0');
    return PrintableText::escaped(QString::fromUtf8(end < 0 ? bytes : bytes.left(end)));
}

} // namespace

FleetDevice::FleetDevice(const FleetTarget& fleetTarget, std::unique_ptr<DevicePort> port,
                         QObject* parent)
    : QObject(parent), target(fleetTarget), values(DefaultValues()),
      exchanger(values, std::move(port))
{
    statePoll.setInterval(StatePollMs);
    connect(&statePoll, &QTimer::timeout, &exchanger, &DeviceExchanger::LoadState);
    stepDeadline.setSingleShot(true);
    stepDeadline.setInterval(DefaultStepTimeoutSeconds * 1000);
    connect(&stepDeadline, &QTimer::timeout, this, [this] {
        finish(Outcome::Failed, QStringLiteral("No answer from the device within %1 s")
                                    .arg(stepDeadline.interval() / 1000));
    });

    connect(&exchanger, &DeviceExchanger::DeviceConnected, this, [this](EDeviceType) {
        everConnected = true;
        if (currentStep != Step::Identify && currentStep != Step::Restart)
            return;
        identifiedModel = linkModel();
        // A model without state values never sees its state read end.
        if (ModelStateIds(linkModel()).isEmpty()) {
            takeIdentity();
            return;
        }
        exchanger.LoadState();
        statePoll.start();
    });
    connect(&exchanger, &DeviceExchanger::StateLoaded, this, [this] {
        if (!statePoll.isActive())
            return;
        statePoll.stop();
        takeIdentity();
    });
    connect(&exchanger, &DeviceExchanger::SettingsLoaded, this, [this] {
        // The backup before an update reads for itself.
        if (currentStep != Step::Read || (backup && backup->running()))
            return;
        // The verified write read the device and goes on to write.
        if (write) {
            setStep(Step::Write);
            return;
        }
        if (!droppedValues.isEmpty()) {
            finish(Outcome::Failed, UnreadValues::describe(droppedValues));
            return;
        }
        profile = SettingsProfile::save(values, linkModel());
        finish(Outcome::Read);
    });
    connect(&exchanger, &DeviceExchanger::SettingsSaveFinished, this, [this] {
        if (write && currentStep == Step::Write)
            setStep(Step::Verify);
    });
    connect(&exchanger, &DeviceExchanger::ValueDropped, this, [this](int id, int, int) { droppedValues.append(uint16_t(id)); });
    connect(&exchanger, &DeviceExchanger::FWUpdPercent, this, [this](int value) {
        if (currentStep == Step::Firmware && value >= 0 && value <= 100 && value != percent)
            setStep(Step::Firmware, value);
    });
    connect(&exchanger, &DeviceExchanger::FWUpdMessage, this,
            [this](const QString& text) { firmwareMessage = text; });
    connect(&exchanger, &DeviceExchanger::FirmwareUpdateFinished, this,
            &FleetDevice::firmwareEnded);
    connect(&exchanger, &DeviceExchanger::ExchangeError, this, &FleetDevice::linkFailed);
}

void FleetDevice::setStepTimeout(int seconds)
{
    stepDeadline.setInterval(seconds * 1000);
}

void FleetDevice::identify()
{
    start([this] { finish(Outcome::Identified); });
}

void FleetDevice::readSettings()
{
    start([this] {
        setStep(Step::Read);
        droppedValues.clear();
        if (ModelSettingIds(linkModel()).isEmpty()) {
            profile = SettingsProfile::save(values, linkModel());
            finish(Outcome::Read);
            return;
        }
        exchanger.LoadSettings();
    });
}

void FleetDevice::updateFirmware(const QString& path, std::optional<uint8_t> onlyModel,
                                 const DeviceHistory& history)
{
    start([this, path, onlyModel, &history] {
        if (onlyModel && linkModel() != *onlyModel) {
            finish(Outcome::Skipped,
                   QStringLiteral("model %1, not %2").arg(linkModel()).arg(*onlyModel));
            return;
        }
        backup = std::make_unique<SettingsBackup>(exchanger, linkModel(), history, eui);
        // Queued: the link is still inside the read's last answer.
        connect(
            backup.get(), &SettingsBackup::Finished, this,
            [this, path](const SettingsBackupResult& ended) { backupEnded(ended, path); },
            Qt::QueuedConnection);
        setStep(Step::Read);
        backup->start();
    });
}

void FleetDevice::backupEnded(const SettingsBackupResult& ended, const QString& firmwarePath)
{
    backedUp = ended;
    if (result != Outcome::Pending)
        return;
    if (!ended.kept()) {
        finish(Outcome::Failed,
               QStringLiteral("no backup could be made (%1): the firmware was not updated")
                   .arg(ended.reason()));
        return;
    }
    sendFirmware(firmwarePath);
}

void FleetDevice::sendFirmware(const QString& path)
{
    euiBeforeUpdate = eui;
    setStep(Step::Firmware);
    exchanger.SetFirmwareFilename(path);
    exchanger.SendCommand(DeviceCommand::GoToBootloader);
    // Models 16 and 50 hold the command back until a state read kicks the
    // queue; one kick only, or reads would go to the bootloader.
    if (LinkModels::isGze(EDeviceType(linkModel())))
        exchanger.LoadState();
}

void FleetDevice::apply(uint8_t model, const SettingsValues& wanted, DeviceHistory* history)
{
    start([this, model, wanted, history] {
        if (linkModel() != model) {
            finish(Outcome::Skipped, QStringLiteral("model %1, the profile is for model %2")
                                         .arg(linkModel())
                                         .arg(model));
            return;
        }
        VerifiedWrite::Options options;
        options.history = history;
        options.devEui = eui;
        write = std::make_unique<VerifiedWrite>(exchanger, model, options);
        connect(write.get(), &VerifiedWrite::Finished, this, &FleetDevice::writeEnded);
        setStep(Step::Read);
        write->start(wanted);
    });
}

void FleetDevice::refuse(Outcome outcome, const QString& why)
{
    result = Outcome::Pending;
    elapsed.start();
    finish(outcome, why);
}

void FleetDevice::writeEnded(const VerifiedWriteResult& ended)
{
    written = ended;
    QStringList ids;
    for (const uint16_t id :
         ended.outcome == VerifiedWriteResult::Differs ? ended.differing() : ended.dropped)
        ids.append(QString::number(id));
    switch (ended.outcome) {
    case VerifiedWriteResult::Applied:
    case VerifiedWriteResult::NoChange:
        finish(Outcome::Verified);
        return;
    case VerifiedWriteResult::Differs:
        finish(Outcome::Failed, QStringLiteral("read back otherwise: %1").arg(ids.join(' ')));
        return;
    case VerifiedWriteResult::ReadIncomplete:
        finish(Outcome::Failed,
               QStringLiteral("parameter(s) %1 could not be read: nothing was sent")
                   .arg(ids.join(' ')));
        return;
    case VerifiedWriteResult::HistoryUnwritable:
        finish(Outcome::Failed,
               QStringLiteral("no backup could be made (%1): nothing was sent").arg(ended.detail));
        return;
    case VerifiedWriteResult::RulesBroken:
        finish(Outcome::Failed,
               QStringLiteral("the profile breaks a rule (%1): nothing was sent").arg(ended.detail));
        return;
    case VerifiedWriteResult::AccessDenied:
        finish(Outcome::Failed, QStringLiteral("Access denied"));
        return;
    case VerifiedWriteResult::LinkLost:
        finish(Outcome::Failed, ended.detail);
        return;
    case VerifiedWriteResult::NotSupported:
        finish(Outcome::Failed, QStringLiteral("this model has no settings to write"));
        return;
    case VerifiedWriteResult::NotConnected:
        finish(Outcome::Failed, QStringLiteral("Can't save settings, device isn't connected"));
        return;
    case VerifiedWriteResult::CustomPlanIncomplete:
        finish(Outcome::Failed, QStringLiteral("Can't save settings, region settings is empty"));
        return;
    case VerifiedWriteResult::WrittenUnverified: // never asked for
    case VerifiedWriteResult::Cancelled:         // never asked for
    case VerifiedWriteResult::Failed:
        break;
    }
    finish(Outcome::Failed, QStringLiteral("Error save settings"));
}

bool FleetDevice::finishedWell() const
{
    return result == Outcome::Identified || result == Outcome::Read || result == Outcome::Updated ||
           result == Outcome::Verified;
}

void FleetDevice::start(std::function<void()> then)
{
    // A device runs one job after another (identified first, updated later).
    result = Outcome::Pending;
    reason.clear();
    backedUp.reset();
    firmwareMessage.clear();
    everConnected = false;
    elapsed.start();
    tookMs = -1;
    afterIdentity = std::move(then);
    setStep(Step::Identify);
    values.currentDeviceType = static_cast<EDeviceType>(target.model.value_or(PK20));
    // A port that cannot be opened is reported by the link while it tries.
    portOpened = false;
    portOpened = exchanger.SearchDevice(target.port);
    if (!portOpened)
        finish(Outcome::Failed, QStringLiteral("Cannot open %1").arg(target.port));
}

void FleetDevice::takeIdentity()
{
    const QVector<uint16_t> read = ModelStateIds(linkModel());
    if (read.contains(StateId::DevEui))
        eui = QString::fromLatin1(
            ParameterJson::storedBytes(values, StateId::DevEui).toHex().toUpper());
    if (read.contains(StateId::Firmware))
        firmwareText = zeroPaddedText(ParameterJson::storedBytes(values, StateId::Firmware));
    emit changed();
    if (const std::function<void()> then = std::exchange(afterIdentity, nullptr))
        then();
}

void FleetDevice::setStep(Step step, int progress)
{
    currentStep = step;
    percent = progress;
    stepDeadline.start();
    emit changed();
}

void FleetDevice::finish(Outcome outcome, const QString& why)
{
    if (result != Outcome::Pending)
        return;
    statePoll.stop();
    stepDeadline.stop();
    result = outcome;
    reason = why;
    tookMs = elapsed.isValid() ? elapsed.elapsed() : 0;
    currentStep = Step::Done;
    exchanger.SetFirmwareFilename(QString());
    // Not from inside the link's own signal: it still works on its queue. A job
    // started meanwhile keeps the port.
    QTimer::singleShot(0, this, [this] {
        if (result != Outcome::Pending)
            exchanger.Disconnect();
    });
    emit changed();
    emit finished();
}

void FleetDevice::linkFailed(const QString& text)
{
    if (currentStep == Step::Restart)
        finish(Outcome::Failed, QStringLiteral("Not back after the update: %1").arg(text));
    else if (portOpened && !everConnected)
        finish(Outcome::Silent, text);
    else
        finish(Outcome::Failed, text);
}

void FleetDevice::firmwareEnded(DeviceExchanger::FirmwareOutcome outcome)
{
    if (result != Outcome::Pending || currentStep != Step::Firmware)
        return;
    if (outcome != DeviceExchanger::FirmwareOutcome::Done) {
        finish(Outcome::Failed, firmwareMessage);
        return;
    }
    // The new firmware starts: it is the same device when it tells the same DevEUI.
    setStep(Step::Restart);
    afterIdentity = [this] {
        if (!euiBeforeUpdate.isEmpty() && eui != euiBeforeUpdate)
            finish(Outcome::Failed,
                   QStringLiteral("After the update the port holds another device (%1)").arg(eui));
        else
            finish(Outcome::Updated);
    };
    QTimer::singleShot(0, this, [this] {
        if (result == Outcome::Pending && !exchanger.SearchDevice(target.port))
            finish(Outcome::Failed, QStringLiteral("Cannot open %1 again").arg(target.port));
    });
}
