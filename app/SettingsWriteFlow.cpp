#include "app/SettingsWriteFlow.h"

#include "app/SettingsTable.h"
#include "app/UserNotifier.h"
#include "link/core/DeviceExchanger.h"
#include "params/core/DeviceHistory.h"
#include "params/core/ModelParameters.h"
#include "params/core/ParameterIds.h"
#include "params/core/SettingsProfile.h"
#include "params/core/StoredParameter.h"

#include <QCoreApplication>
#include <QFile>
#include <utility>

namespace {

// The link's own texts for the block's refusals, as its catalogue translates them.
QString linkText(const char* text)
{
    return QCoreApplication::translate("DeviceExchanger", text);
}

QString idList(const QVector<uint16_t>& ids, const std::function<QString(uint16_t)>& caption)
{
    QStringList names;
    for (uint16_t id : ids)
        names.append(caption(id));
    return names.join(QStringLiteral(", "));
}

} // namespace

SettingsWriteFlow::SettingsWriteFlow(DeviceExchanger& exchanger,
                                     std::shared_ptr<UserNotifier> userNotifier, CaptionOf captions,
                                     ValueTextOf valueTexts, QWidget* parentWindow)
    : QObject(parentWindow), link(exchanger), notifier(std::move(userNotifier)),
      captionOf(std::move(captions)), valueTextOf(std::move(valueTexts)), window(parentWindow),
      history(std::make_unique<DeviceHistory>())
{
    connect(&link, &DeviceExchanger::DeviceConnected, this, &SettingsWriteFlow::connected);
    connect(&link, &DeviceExchanger::DeviceDisconnected, this, &SettingsWriteFlow::disconnected);
    connect(&link, &DeviceExchanger::SettingsLoaded, this, [this] {
        if (!running())
            settingsRead();
    });
    connect(&link, &DeviceExchanger::ValueDropped, this, [this](int id, int, int) {
        if (!running())
            droppedInRead.append(uint16_t(id));
    });
}

SettingsWriteFlow::~SettingsWriteFlow() = default;

bool SettingsWriteFlow::running() const
{
    return busy;
}

// A read under way still brings values, a write its read-back: nothing else
// starts until they end (the banner says why).
bool SettingsWriteFlow::deviceBusy() const
{
    return running() || state == PagesState::Reading;
}

bool SettingsWriteFlow::claimLinkMessage()
{
    return std::exchange(readIncomplete, false) || running();
}

void SettingsWriteFlow::setHistory(std::unique_ptr<DeviceHistory> deviceHistory)
{
    history = std::move(deviceHistory);
}

QString SettingsWriteFlow::devEui() const
{
    return QString::fromLatin1(
        StoredParameter::bytes(link.values(), StateId::DevEui).toHex().toUpper());
}

std::optional<SettingsValues> SettingsWriteFlow::deviceSettings() const
{
    if (!deviceRead || !staleValues.isEmpty())
        return std::nullopt;
    return readValues;
}

void SettingsWriteFlow::BackUpBeforeFirmware(std::function<void()> update)
{
    if (deviceBusy())
        return;
    model = link.values().currentDeviceType;
    // A model without settings has nothing to lose with its firmware.
    if (ModelSettingIds(model).isEmpty()) {
        update();
        return;
    }
    if (awaitDevEui([this, update] { BackUpBeforeFirmware(update); }))
        return;
    // A read that left values out is no whole backup: the device is read again.
    if (!deviceRead || !staleValues.isEmpty()) {
        backUpUnread(std::move(update));
        return;
    }
    QString error;
    if (history->save(devEui(), model, readValues, {}, QDateTime::currentDateTimeUtc(), &error)) {
        update();
        return;
    }
    refuseFirmware(tr("The device's settings could not be backed up (%1): the firmware was not "
                      "updated.")
                       .arg(error));
}

void SettingsWriteFlow::backUpUnread(std::function<void()> update)
{
    // The read replaces storage: the pages get back what they show once it ends.
    const SettingsValues pages = SettingsChanges::fromStorage(link.values(), model);
    backup = std::make_unique<SettingsBackup>(link, model, *history, devEui());
    // Queued: the link's own messages for the read's last answer come first and
    // are still the flow's.
    connect(
        backup.get(), &SettingsBackup::Finished, this,
        [this, pages, update](const SettingsBackupResult& result) {
            backupEnded(result, pages, update);
        },
        Qt::QueuedConnection);
    busy = true;
    setState(PagesState::Reading);
    backup->start();
}

void SettingsWriteFlow::backupEnded(const SettingsBackupResult& result, const SettingsValues& pages,
                                    const std::function<void()>& update)
{
    busy = false;
    SettingsChanges::toStorage(link.values(), pages);
    emit PagesToRefill();
    setState(restingState());
    switch (result.outcome) {
    case SettingsBackupResult::Saved:
    case SettingsBackupResult::NoSettings:
        update();
        break;
    case SettingsBackupResult::ReadIncomplete:
        refuseFirmware(
            tr("Some settings of the device could not be read (%1): the firmware was not "
               "updated.")
                .arg(idList(result.dropped, [this](uint16_t id) { return captionFor(id); })));
        break;
    case SettingsBackupResult::HistoryUnwritable:
        refuseFirmware(tr("The device's settings could not be backed up (%1): the firmware was "
                          "not updated.")
                           .arg(result.detail));
        break;
    case SettingsBackupResult::LinkLost: // the window reports the lost connection
        break;
    }
}

void SettingsWriteFlow::refuseFirmware(const QString& reason)
{
    notifier->ShowModal(window, QMessageBox::Critical, tr("Error"), reason);
}

bool SettingsWriteFlow::awaitDevEui(const std::function<void()>& retry)
{
    // A device that reports no usable DevEUI is refused by the step with the
    // reason, not read again and again in silence.
    if (DeviceHistory::isDevEui(devEui()) || ModelStateIds(model).isEmpty() || stateAwaited)
        return false;
    busy = true;
    auto* once = new QObject(this);
    connect(&link, &DeviceExchanger::StateLoaded, once, [this, once, retry] {
        delete once;
        busy = false;
        stateAwaited = true;
        retry();
        stateAwaited = false;
    });
    connect(&link, &DeviceExchanger::DeviceDisconnected, once, [this, once] {
        delete once;
        busy = false;
    });
    link.LoadState();
    return true;
}

void SettingsWriteFlow::setState(PagesState pagesState)
{
    if (pagesState == state)
        return;
    state = pagesState;
    emit PagesStateChanged(state);
}

SettingsWriteFlow::PagesState SettingsWriteFlow::restingState() const
{
    return linked && !settingsKnown() ? PagesState::NotRead : PagesState::Editable;
}

void SettingsWriteFlow::connected()
{
    linked = true;
    deviceRead = false;
    profileLoaded = false;
    readValues.clear();
    droppedInRead.clear();
    staleValues.clear();
    // No value of the device connected before stays in the pages: they show the
    // factory defaults, locked, until this device's settings are read.
    SetDefaultSettings(link.values());
    emit PagesToRefill();
    setState(PagesState::NotRead);
}

void SettingsWriteFlow::disconnected()
{
    linked = false;
    // A write in progress ends with the lost link and sets the state itself.
    if (!busy)
        setState(PagesState::Editable);
}

void SettingsWriteFlow::ReadSettings()
{
    if (deviceBusy() || !linked)
        return;
    setState(PagesState::Reading);
    link.LoadSettings();
}

void SettingsWriteFlow::takeRead(const QVector<uint16_t>& dropped)
{
    readValues = SettingsChanges::fromStorage(link.values(), model);
    staleValues.clear();
    for (uint16_t id : dropped) {
        if (readValues.contains(id))
            staleValues.insert(id, readValues.take(id));
    }
    deviceRead = true;
    profileLoaded = false;
}

void SettingsWriteFlow::settingsRead()
{
    model = link.values().currentDeviceType;
    takeRead(droppedInRead);
    setState(PagesState::Editable);
    readIncomplete = !droppedInRead.isEmpty();
    if (readIncomplete) {
        notifier->ShowModal(
            window, QMessageBox::Warning, tr("Warning"),
            tr("These settings did not arrive intact: %1. Their fields show "
               "older values, which are not written until a new read "
               "delivers them.")
                .arg(idList(droppedInRead, [this](uint16_t id) { return captionFor(id); })));
    }
    droppedInRead.clear();
}

void SettingsWriteFlow::ProfileLoaded()
{
    profileLoaded = true;
    // The profile gives every value, the broken ones too.
    staleValues.clear();
    setState(PagesState::Editable);
}

void SettingsWriteFlow::Apply(uint8_t deviceModel, const SettingsValues& pages)
{
    if (deviceBusy())
        return;
    if (!settingsKnown()) {
        if (notifier->AskYesNo(window, tr("Settings not read"),
                               tr("The settings of this device have not been read yet, so "
                                  "nothing was written. Read them now?")))
            ReadSettings();
        return;
    }
    model = deviceModel;
    // The backup before the write is filed under the DevEUI.
    if (awaitDevEui([this, pages] { Apply(model, pages); }))
        return;
    // The device is read again first: a value it changed since the user's read
    // (a downlink, another tool, its own buttons) is kept unless the user edited
    // that field, and the review shows it. A value that came in broken and still
    // shows as it was is not the device's either: it is left to the device.
    SettingsValues wanted;
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        const bool edited = staleValues.contains(it.key())
                                ? it.value() != staleValues.value(it.key())
                                : it.value() != readValues.value(it.key());
        if (edited || profileLoaded || !deviceRead)
            wanted.insert(it.key(), it.value());
    }
    startWrite(wanted, pages, std::nullopt);
}

void SettingsWriteFlow::Restore(const DeviceHistory::Entry& entry)
{
    if (deviceBusy())
        return;
    model = link.values().currentDeviceType;
    QFile file(entry.path);
    SettingsProfile::Refusal refusal;
    const std::optional<SettingsProfile::Profile> profile =
        file.open(QIODevice::ReadOnly) ? SettingsProfile::load(file.readAll(), model, &refusal)
                                       : std::nullopt;
    if (!profile) {
        notifier->ShowModal(window, QMessageBox::Critical, tr("Error"),
                            tr("The history entry %1 is not a settings document of this "
                               "model: nothing was written.")
                                .arg(entry.path));
        return;
    }
    SettingsValues restored;
    for (const auto& [id, value] : profile->settings.values)
        restored.insert(id, value);
    // Written over what the device holds now, read afresh; the pages keep their values.
    startWrite(restored, SettingsChanges::fromStorage(link.values(), model), std::nullopt);
}

void SettingsWriteFlow::startWrite(const SettingsValues& wanted, const SettingsValues& pages,
                                   std::optional<SettingsValues> onDevice)
{
    VerifiedWrite::Options options;
    options.confirm = true;
    options.unreadGivenWritten = true;
    options.history = history.get();
    options.devEui = devEui();
    write = std::make_unique<VerifiedWrite>(link, model, options);
    connect(write.get(), &VerifiedWrite::ChangesFound, this,
            [this](const QVector<SettingChange>& changes) {
                if (!review(changes, changedOnDevice())) {
                    write->Cancel();
                    return;
                }
                // Only now does anything go to the device.
                setState(PagesState::Writing);
                write->Confirm();
            });
    // Queued: the link's own messages for the step that ended the write come first
    // and are still the flow's.
    connect(
        write.get(), &VerifiedWrite::Finished, this,
        [this, pages](const VerifiedWriteResult& result) { finished(result, pages); },
        Qt::QueuedConnection);
    busy = true;
    // Until the review is confirmed the write only reads the device, if anything.
    if (!onDevice)
        setState(PagesState::Reading);
    write->start(wanted, std::move(onDevice));
}

QString SettingsWriteFlow::valueText(uint16_t id, const QByteArray& value) const
{
    return SettingsChanges::isSecret(id) ? SettingsChanges::shown(id, value)
                                         : valueTextOf(id, value);
}

QList<QStringList> SettingsWriteFlow::changeRows(const QVector<SettingChange>& changes) const
{
    QList<QStringList> rows;
    for (const SettingChange& change : changes) {
        rows.append(
            {captionFor(change.id),
             change.onDevice.isEmpty() ? tr("not received") : valueText(change.id, change.onDevice),
             valueText(change.id, change.toWrite)});
    }
    return rows;
}

QVector<SettingChange> SettingsWriteFlow::changedOnDevice() const
{
    // Storage holds the read just made for the write; the pages' read is readValues.
    QVector<SettingChange> changed;
    if (!deviceRead || profileLoaded)
        return changed;
    const SettingsValues now = SettingsChanges::fromStorage(link.values(), model);
    for (auto it = readValues.cbegin(); it != readValues.cend(); ++it) {
        if (now.contains(it.key()) && now.value(it.key()) != it.value())
            changed.append({it.key(), it.value(), now.value(it.key())});
    }
    return changed;
}

bool SettingsWriteFlow::review(const QVector<SettingChange>& changes,
                               const QVector<SettingChange>& onDevice)
{
    SettingsTable table;
    table.title = tr("Apply settings");
    table.text = tr("These settings of the device change:");
    table.headers = QStringList{tr("Setting"), tr("On the device"), tr("To write")};
    table.rows = changeRows(changes);
    QVector<uint16_t> listed;
    for (const SettingChange& change : changes)
        listed.append(change.id);
    // Both values of a setting changed on the device since the pages' read:
    // what the user saw then and what the device holds now.
    for (const SettingChange& change : onDevice) {
        const QString both = tr("changed on the device: %1 (read before: %2)")
                                 .arg(valueText(change.id, change.toWrite),
                                      valueText(change.id, change.onDevice));
        const int row = int(listed.indexOf(change.id));
        if (row >= 0)
            table.rows[row][1] = both;
        else
            table.rows.append({captionFor(change.id), both, tr("kept as the device holds it")});
    }
    table.acceptText = tr("Apply");
    return notifier->ShowSettings(window, table);
}

void SettingsWriteFlow::finished(const VerifiedWriteResult& result, const SettingsValues& pages)
{
    busy = false;
    const bool readBack = result.outcome == VerifiedWriteResult::Applied ||
                          result.outcome == VerifiedWriteResult::Differs;
    if (readBack) {
        takeRead(result.dropped);
    } else {
        // A read for the write replaced storage: the pages keep what they showed.
        SettingsChanges::toStorage(link.values(), pages);
    }
    emit PagesToRefill();
    setState(restingState());
    report(result);
}

void SettingsWriteFlow::report(const VerifiedWriteResult& result)
{
    const auto caption = [this](uint16_t id) { return captionFor(id); };
    const auto error = [this](const QString& text) {
        notifier->ShowModal(window, QMessageBox::Critical, tr("Error"), text);
    };
    switch (result.outcome) {
    case VerifiedWriteResult::Applied:
    case VerifiedWriteResult::Differs: {
        SettingsTable table;
        table.title = tr("Settings read back");
        table.text = result.outcome == VerifiedWriteResult::Applied
                         ? tr("Device settings applied: every value was read back as written.")
                         : tr("The device holds other values than were written: the settings "
                              "were not applied as shown.");
        table.headers = QStringList{tr("Setting"), tr("Written"), tr("Read back"), tr("Result")};
        QVector<uint16_t> shownIds;
        for (const SettingChange& change : result.changes)
            shownIds.append(change.id);
        for (uint16_t id : result.differing()) {
            if (!shownIds.contains(id))
                shownIds.append(id);
        }
        for (const ReadBackValue& value : result.readBack) {
            if (!shownIds.contains(value.id))
                continue;
            table.rows.append({captionFor(value.id), valueText(value.id, value.written),
                               value.readBack.isEmpty() ? tr("not received")
                                                        : valueText(value.id, value.readBack),
                               value.kept() ? tr("kept") : tr("differs")});
        }
        notifier->ShowSettings(window, table);
        break;
    }
    case VerifiedWriteResult::NoChange:
        notifier->ShowModal(window, QMessageBox::Information, tr("Information"),
                            tr("The device already holds these settings: nothing was written."));
        break;
    case VerifiedWriteResult::NotSupported:
        error(tr("This model is not supported by this version: its settings cannot be "
                 "written."));
        break;
    case VerifiedWriteResult::ReadIncomplete:
        error(tr("Some settings of the device could not be read (%1): nothing was written.")
                  .arg(idList(result.dropped, caption)));
        break;
    case VerifiedWriteResult::HistoryUnwritable:
        error(tr("The device's settings could not be backed up (%1): nothing was written.")
                  .arg(result.detail));
        break;
    case VerifiedWriteResult::RulesBroken:
        error(tr("The settings break a rule (%1): nothing was written.").arg(result.detail));
        break;
    case VerifiedWriteResult::AccessDenied:
        error(linkText("Access denied"));
        break;
    case VerifiedWriteResult::Failed:
        error(linkText("Error save settings"));
        break;
    case VerifiedWriteResult::NotConnected:
        error(linkText("Can't save settings, device isn't connected"));
        break;
    case VerifiedWriteResult::CustomPlanIncomplete:
        error(linkText("Can't save settings, region settings is empty"));
        break;
    case VerifiedWriteResult::WrittenUnverified:
    case VerifiedWriteResult::Cancelled:
    case VerifiedWriteResult::LinkLost: // the window reports the lost connection
        break;
    }
}

QString SettingsWriteFlow::captionFor(uint16_t id) const
{
    const QString caption = captionOf ? captionOf(id) : QString();
    return caption.isEmpty() ? tr("Parameter %1").arg(id) : caption;
}
