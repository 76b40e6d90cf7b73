#include "link/core/VerifiedWrite.h"

#include "link/core/DeviceExchanger.h"
#include "link/core/LinkLog.h"
#include "params/core/DeviceHistory.h"
#include "params/core/ModelParameters.h"
#include "params/core/SettingsRules.h"

#include <utility>

VerifiedWrite::VerifiedWrite(DeviceExchanger& exchanger, uint8_t deviceModel, Options writeOptions,
                             QObject* parent)
    : QObject(parent), link(exchanger), model(deviceModel), options(std::move(writeOptions))
{
    qRegisterMetaType<VerifiedWriteResult>();
    connect(&link, &DeviceExchanger::SettingsLoaded, this, [this] {
        if (step == Step::ReadingDevice)
            deviceRead();
        else if (step == Step::ReadingBack)
            readBackDone();
    });
    connect(&link, &DeviceExchanger::ValueDropped, this, [this](int id, int, int) { dropped(id); });
    connect(&link, &DeviceExchanger::SettingsSaveFinished, this, &VerifiedWrite::written);
    connect(&link, &DeviceExchanger::ExchangeError, this, &VerifiedWrite::linkFailed);
    connect(&link, &DeviceExchanger::DeviceDisconnected, this,
            [this] { linkFailed(QStringLiteral("Connection with device is lost")); });
}

void VerifiedWrite::start(const SettingsValues& wantedValues,
                          std::optional<SettingsValues> deviceValues)
{
    if (running())
        return;
    result = VerifiedWriteResult();
    wanted = wantedValues;
    // A model without settings would send an empty block: never.
    if (ModelSettingIds(model).isEmpty()) {
        finish(VerifiedWriteResult::NotSupported);
        return;
    }
    if (deviceValues) {
        onDevice = *deviceValues;
        compare();
    } else {
        readDevice();
    }
}

void VerifiedWrite::readDevice()
{
    step = Step::ReadingDevice;
    link.LoadSettings();
}

void VerifiedWrite::dropped(int id)
{
    // A state poll may share the queue; only this model's settings count.
    const bool ours = ModelSettingIds(model).contains(uint16_t(id));
    if (ours && (step == Step::ReadingDevice || step == Step::ReadingBack))
        result.dropped.append(uint16_t(id));
}

void VerifiedWrite::deviceRead()
{
    onDevice = SettingsChanges::fromStorage(link.values(), model);
    if (options.unreadGivenWritten) {
        // What storage holds for them is not the device's: left out, they go out
        // only as given, and any other unread value still stops the write.
        for (uint16_t id : std::exchange(result.dropped, {}))
            onDevice.remove(id);
    }
    if (!result.dropped.isEmpty()) {
        finish(VerifiedWriteResult::ReadIncomplete);
        return;
    }
    compare();
}

void VerifiedWrite::compare()
{
    // The block carries every setting of the model: the device's own values
    // wherever nothing new is given. A value the device's side lacks goes out
    // only when it is given: the block never guesses it.
    const QVector<uint16_t> ids = ModelSettingIds(model);
    block.clear();
    for (uint16_t id : ids) {
        if (!onDevice.contains(id) && !wanted.contains(id)) {
            result.dropped.append(id);
            continue;
        }
        block.insert(id, wanted.value(id, onDevice.value(id)));
    }
    if (!result.dropped.isEmpty()) {
        finish(VerifiedWriteResult::ReadIncomplete);
        return;
    }
    // A value given is checked with the device's own for the others: a low
    // limit raised above the high one the device holds is refused as well.
    const QVector<SettingsRules::Broken> broken =
        SettingsRules::broken(model, block, wanted, options.firmwareMajor);
    if (!broken.isEmpty()) {
        result.detail = SettingsRules::describe(broken);
        finish(VerifiedWriteResult::RulesBroken);
        return;
    }
    result.changes = SettingsChanges::diff(onDevice, block);
    if (result.changes.isEmpty()) {
        finish(VerifiedWriteResult::NoChange);
        return;
    }
    if (options.confirm) {
        step = Step::AwaitingConfirmation;
        emit ChangesFound(result.changes);
        return;
    }
    write();
}

void VerifiedWrite::Confirm()
{
    if (step == Step::AwaitingConfirmation)
        write();
}

void VerifiedWrite::Cancel()
{
    if (step == Step::AwaitingConfirmation)
        finish(VerifiedWriteResult::Cancelled);
}

void VerifiedWrite::write()
{
    if (options.history) {
        QVector<uint16_t> changedIds;
        for (const SettingChange& change : result.changes)
            changedIds.append(change.id);
        const std::optional<QString> entry = options.history->save(
            options.devEui, model, onDevice, changedIds, options.clock(), &result.detail);
        if (!entry) {
            finish(VerifiedWriteResult::HistoryUnwritable);
            return;
        }
        result.historyEntry = *entry;
    }
    // The link builds the block from storage when it sends it.
    SettingsChanges::toStorage(link.values(), block);
    step = Step::Writing;
    qCDebug(linkLog) << "Verified write of" << result.changes.size() << "changed settings";
    link.SaveSettings();
}

void VerifiedWrite::written(DeviceExchanger::SaveResult saveResult)
{
    if (step != Step::Writing)
        return;
    switch (saveResult) {
    case DeviceExchanger::SaveResult::Applied:
        break;
    case DeviceExchanger::SaveResult::AccessDenied:
        finish(VerifiedWriteResult::AccessDenied);
        return;
    case DeviceExchanger::SaveResult::Failed:
        finish(VerifiedWriteResult::Failed);
        return;
    case DeviceExchanger::SaveResult::NotConnected:
        finish(VerifiedWriteResult::NotConnected);
        return;
    case DeviceExchanger::SaveResult::CustomPlanIncomplete:
        finish(VerifiedWriteResult::CustomPlanIncomplete);
        return;
    }
    if (!options.readBack) {
        finish(VerifiedWriteResult::WrittenUnverified);
        return;
    }
    step = Step::ReadingBack;
    link.LoadSettings();
}

void VerifiedWrite::readBackDone()
{
    const SettingsValues read = SettingsChanges::fromStorage(link.values(), model);
    for (auto it = block.cbegin(); it != block.cend(); ++it) {
        // A dropped answer leaves the written value in storage: it was not read back.
        const bool dropped = result.dropped.contains(it.key());
        result.readBack.append(
            {it.key(), it.value(), dropped ? QByteArray() : read.value(it.key())});
    }
    finish(result.differing().isEmpty() ? VerifiedWriteResult::Applied
                                        : VerifiedWriteResult::Differs);
}

void VerifiedWrite::linkFailed(const QString& reason)
{
    if (!running() || step == Step::AwaitingConfirmation)
        return;
    result.detail = reason;
    finish(VerifiedWriteResult::LinkLost);
}

void VerifiedWrite::finish(VerifiedWriteResult::Outcome outcome)
{
    step = Step::Idle;
    result.outcome = outcome;
    emit Finished(result);
}
