#pragma once

#include "link/core/DeviceExchanger.h"
#include "params/core/SettingsChanges.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class DeviceHistory;

// How a verified write ended.
struct VerifiedWriteResult
{
    enum Outcome
    {
        Applied,              // written, and every value read back as written
        Differs,              // written, but a value came back otherwise (readBack names it)
        WrittenUnverified,    // written, read-back skipped on request
        NoChange,             // the device holds every value already: nothing sent
        Cancelled,            // the changes were shown and declined: nothing sent
        NotSupported,         // the model has no settings this program knows: nothing sent
        ReadIncomplete,       // the device's values could not all be read: nothing sent
        RulesBroken,          // the values given break a rule of the model (detail): nothing sent
        HistoryUnwritable,    // the backup of the device's values failed: nothing sent
        AccessDenied,         // the device refused the block
        Failed,               // the device reported an error for the block
        NotConnected,         // refused by the link before sending
        CustomPlanIncomplete, // refused by the link before sending
        LinkLost              // the line failed during the write
    };

    Outcome outcome = NotSupported;
    QVector<SettingChange> changes;  // what the write changes on the device
    QVector<ReadBackValue> readBack; // every written setting, as read again
    QVector<uint16_t> dropped;       // settings whose answers the link dropped
    QString historyEntry;            // the backup made before the write
    QString detail;                  // the reason for RulesBroken, HistoryUnwritable or LinkLost

    QVector<uint16_t> differing() const { return SettingsChanges::differing(readBack); }
};

// The one way settings reach a device: take what the device holds (read now, or
// what this connection has read), list what changes, back the device's values up,
// send the settings block, then read every written setting back and compare. An
// empty block is never sent, and nothing is reported as applied unless it came
// back as written. The window, quelt-cli and fleet writes all go through it.
class VerifiedWrite : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        bool confirm = false;             // stop at ChangesFound until Confirm() or Cancel()
        bool readBack = true;             // false: report WrittenUnverified after the block
        DeviceHistory* history = nullptr; // where the backup goes; none: no backup
        QString devEui;                   // the device's folder in the history
        int firmwareMajor = 0;            // 0: unknown, or a firmware without a version
        // A value whose read fails is no reason to stop when `wanted` gives it:
        // the user edited a field the device never delivered intact.
        bool unreadGivenWritten = false;
        std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
    };

    VerifiedWrite(DeviceExchanger& link, uint8_t model, Options options, QObject* parent = nullptr);

    // Starts a write of `wanted` (any subset of the model's settings). With
    // `onDevice` the device's values are taken from it instead of a read; a
    // setting it lacks (its answer was dropped) is written only when `wanted` has it.
    void start(const SettingsValues& wanted, std::optional<SettingsValues> onDevice = {});

    bool running() const { return step != Step::Idle; }

public slots:
    void Confirm();
    void Cancel();

signals:
    // The device has been read; nothing is sent before Confirm() when asked to confirm.
    void ChangesFound(const QVector<SettingChange>& changes);
    void Finished(const VerifiedWriteResult& result);

private:
    enum class Step
    {
        Idle,
        ReadingDevice,
        AwaitingConfirmation,
        Writing,
        ReadingBack
    };

    void readDevice();
    void deviceRead();
    void compare();
    void write();
    void written(DeviceExchanger::SaveResult saveResult);
    void readBackDone();
    void finish(VerifiedWriteResult::Outcome outcome);
    void dropped(int id);
    void linkFailed(const QString& reason);

    DeviceExchanger& link;
    uint8_t model;
    Options options;
    Step step = Step::Idle;
    SettingsValues wanted;
    SettingsValues onDevice;
    SettingsValues block; // what the settings block carries
    VerifiedWriteResult result;
};

Q_DECLARE_METATYPE(VerifiedWriteResult)
