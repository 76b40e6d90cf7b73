#pragma once

#include "link/core/SettingsBackup.h"
#include "link/core/VerifiedWrite.h"
#include "params/core/DeviceHistory.h"
#include "params/core/SettingsChanges.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class DeviceExchanger;
class UserNotifier;
class QWidget;

// The window's " Apply settings": it writes only values the user has seen
// from this device (or loaded from a profile), shows what changes and asks
// before writing, reads every value back and reports each that differs. It
// also remembers what this connection read and which values came in broken,
// says when the pages' fields may be edited, and keeps the device's settings
// in its history before a firmware update.
class SettingsWriteFlow : public QObject
{
    Q_OBJECT

public:
    using CaptionOf = std::function<QString(uint16_t id)>;
    using ValueTextOf = std::function<QString(uint16_t id, const QByteArray& value)>;

    // What the pages' fields hold for the user, and so whether they may be edited.
    enum class PagesState
    {
        Editable, // this device's settings, a profile, or no device at all
        NotRead,  // connected, but nothing read or loaded yet
        Reading,  // " Get settings" is reading: values still arrive
        Writing   // a write and its read-back are under way
    };

    SettingsWriteFlow(DeviceExchanger& link, std::shared_ptr<UserNotifier> notifier,
                      CaptionOf captionOf, ValueTextOf valueTextOf, QWidget* window);
    ~SettingsWriteFlow() override;

    // Whether the pages hold this device's settings or a profile.
    bool settingsKnown() const { return deviceRead || profileLoaded; }
    // While a write runs, the link's reads and messages are the flow's own.
    bool running() const;
    // Whether the link's message just sent is the flow's to report: a write's, or
    // the "received" of a read that ended with broken values, which the flow
    // reports itself.
    bool claimLinkMessage();
    PagesState pagesState() const { return state; }
    // Edits of the pages must not reach storage: they would overwrite what a
    // read or write brings.
    bool pagesLocked() const { return state != PagesState::Editable; }

    // The connected device's folder name in the history: its DevEUI, once the
    // state read has brought it.
    QString devEui() const;
    const DeviceHistory& deviceHistory() const { return *history; }
    // The settings this connection read whole from the device; nothing before
    // such a read, or when values of the last one came in broken.
    std::optional<SettingsValues> deviceSettings() const;
    // The caption the pages show for the setting, or its number.
    QString captionFor(uint16_t id) const;
    // The value as the pages' field shows it; a secret only as asterisks.
    QString valueText(uint16_t id, const QByteArray& value) const;
    // One row a change: the setting's caption, its value before, its value after.
    QList<QStringList> changeRows(const QVector<SettingChange>& changes) const;

    // Where backups go (tests point it at a folder of their own).
    void setHistory(std::unique_ptr<DeviceHistory> history);

    // Before a firmware update the device's settings go to its history: as this
    // connection last read them, or read now when it has not read them whole
    // (the pages keep what they show). `update` runs once they are kept, or at once for a model
    // without settings; when they cannot be kept the user is told why and
    // `update` never runs. Nothing happens while a read or write is under way.
    void BackUpBeforeFirmware(std::function<void()> update);

public slots:
    // Writes `wanted` (the pages' values) to the connected model `model`.
    void Apply(uint8_t model, const SettingsValues& wanted);
    // The pages now hold a profile: the device is read before a write.
    void ProfileLoaded();
    // " Get settings": the pages are locked until the read ends.
    void ReadSettings();
    // Writes a history entry back, like Apply: the device is read first, the
    // changes are shown, the values read back. The pages keep what they show
    // until the write has been read back.
    void Restore(const DeviceHistory::Entry& entry);

signals:
    // The pages should show storage again: it holds what the device now holds,
    // or, after a write that sent nothing, the pages' own values.
    void PagesToRefill();
    void PagesStateChanged(SettingsWriteFlow::PagesState state);

private:
    void connected();
    void disconnected();
    void settingsRead();
    void setState(PagesState pagesState);
    PagesState restingState() const;
    bool deviceBusy() const;
    // The history's folder is named by the DevEUI, which the first state read
    // brings: true when `retry` waits for that read (once per step, no more).
    bool awaitDevEui(const std::function<void()>& retry);
    void backUpUnread(std::function<void()> update);
    void backupEnded(const SettingsBackupResult& result, const SettingsValues& pages,
                     const std::function<void()>& update);
    void refuseFirmware(const QString& reason);
    // This device's values are now in storage; `dropped` came in broken.
    void takeRead(const QVector<uint16_t>& dropped);
    void startWrite(const SettingsValues& wanted, const SettingsValues& pages,
                    std::optional<SettingsValues> onDevice);
    void finished(const VerifiedWriteResult& result, const SettingsValues& pages);
    // What the device holds now (toWrite) otherwise than the pages' read (onDevice).
    QVector<SettingChange> changedOnDevice() const;
    bool review(const QVector<SettingChange>& changes, const QVector<SettingChange>& onDevice);
    void report(const VerifiedWriteResult& result);

    DeviceExchanger& link;
    std::shared_ptr<UserNotifier> notifier;
    CaptionOf captionOf;
    ValueTextOf valueTextOf;
    QWidget* window;
    std::unique_ptr<DeviceHistory> history;
    std::unique_ptr<VerifiedWrite> write;
    std::unique_ptr<SettingsBackup> backup;
    uint8_t model = 0;
    bool deviceRead = false;
    bool profileLoaded = false;
    bool busy = false;   // from Apply's write (or a backup's read) until its outcome is reported
    bool linked = false; // between the link's connection and disconnection
    bool readIncomplete = false; // until the link's message after the read
    bool stateAwaited = false;   // while a step runs again after the state read it waited for
    PagesState state = PagesState::Editable;
    SettingsValues readValues;       // what this connection read, broken values left out
    QVector<uint16_t> droppedInRead; // of the read in progress
    // The values the pages showed for broken ones after the read: a field that
    // still shows its value was not edited, and its value is not the device's.
    SettingsValues staleValues;
};
