#pragma once

#include "link/core/VerifiedWrite.h"
#include "params/core/SettingsChanges.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class DeviceExchanger;
class DeviceHistory;
class UserNotifier;
class QWidget;

// The window's " Apply settings": it writes only values the user has seen
// from this device (or loaded from a profile), shows what changes and asks
// before writing, reads every value back and reports each that differs. It
// also remembers what this connection read and which values came in broken.
class SettingsWriteFlow : public QObject
{
    Q_OBJECT

public:
    using CaptionOf = std::function<QString(uint16_t id)>;

    SettingsWriteFlow(DeviceExchanger& link, std::shared_ptr<UserNotifier> notifier,
                      CaptionOf captionOf, QWidget* window);
    ~SettingsWriteFlow() override;

    // Whether the pages hold this device's settings or a profile.
    bool settingsKnown() const { return deviceRead || profileLoaded; }
    // While a write runs, the link's reads and messages are the flow's own.
    bool running() const;

    // Where backups go (tests point it at a folder of their own).
    void setHistory(std::unique_ptr<DeviceHistory> history);

    // Before a firmware update: the settings as this connection last read them go
    // to the device's history. False (and the user told why) when they could not
    // be kept; true when they were, or when this connection read none.
    bool BackUpBeforeFirmware();

public slots:
    // Writes `wanted` (the pages' values) to the connected model `model`.
    void Apply(uint8_t model, const SettingsValues& wanted);
    // The pages now hold a profile: the device is read before a write.
    void ProfileLoaded();

signals:
    // The pages should show storage again: it holds what the device now holds,
    // or, after a write that sent nothing, the pages' own values.
    void PagesToRefill();

private:
    void connected();
    void settingsRead();
    void finished(const VerifiedWriteResult& result, const SettingsValues& wanted);
    bool review(const QVector<SettingChange>& changes);
    void report(const VerifiedWriteResult& result);
    QString captionFor(uint16_t id) const;

    DeviceExchanger& link;
    std::shared_ptr<UserNotifier> notifier;
    CaptionOf captionOf;
    QWidget* window;
    std::unique_ptr<DeviceHistory> history;
    std::unique_ptr<VerifiedWrite> write;
    uint8_t model = 0;
    bool deviceRead = false;
    bool profileLoaded = false;
    bool busy = false;               // from Apply's write until its outcome is reported
    SettingsValues readValues;       // what this connection read, broken values left out
    QVector<uint16_t> droppedInRead; // of the read in progress
};
