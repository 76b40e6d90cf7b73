#pragma once

#include "link/core/DeviceExchanger.h"
#include "link/core/SettingsBackup.h"
#include "link/core/VerifiedWrite.h"
#include "link/fleet/FleetPorts.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DeviceHistory;

// One device of a fleet run on a link of its own: it identifies the device
// (model, DevEUI, firmware) and then runs one job on it, reporting its step,
// progress and outcome as they change. Several run side by side in one event
// loop; nothing one of them meets (silence, a refusal, a pulled plug) reaches
// the others. The command line and the window's devices dialog both drive it.
class FleetDevice : public QObject
{
    Q_OBJECT

public:
    enum class Step
    {
        Waiting,
        Identify,
        Read,
        Write,
        Verify,
        Firmware,
        Restart, // the new firmware starts; the device is identified again
        Done
    };
    Q_ENUM(Step)

    enum class Outcome
    {
        Pending,
        Identified,
        Read,
        Updated,
        Verified,
        Silent,  // never answered
        Failed,  // see failure()
        Skipped, // not for this device; see failure()
    };
    Q_ENUM(Outcome)

    // Talks to the target over `port` (a SerialDevicePort for a plugged device).
    FleetDevice(const FleetTarget& target, std::unique_ptr<DevicePort> port,
                QObject* parent = nullptr);

    // Give up a step that takes longer than this (the link gives up on silence
    // by itself after 12 s).
    void setStepTimeout(int seconds);

    // Jobs; each ends in finished(), and the next may follow on the same device.
    void identify();
    // Identifies, then reads every setting of the model: settingsProfile().
    void readSettings();
    // Identifies, backs the device's settings up into `history` (a device whose
    // settings cannot be kept fails and is not updated), updates the firmware
    // through the bootloader (devices of another model than `onlyModel` are
    // skipped) and identifies the device again once it has restarted.
    void updateFirmware(const QString& path, std::optional<uint8_t> onlyModel,
                        const DeviceHistory& history);
    // Identifies, then writes `wanted` to a device of `model` through the
    // verified write (read, diff, back up into `history`, write, read back);
    // devices of another model are skipped.
    void apply(uint8_t model, const SettingsValues& wanted, DeviceHistory* history);
    // Ends a job at once, without opening the port: a device found unfit for
    // it by an earlier one (silent, or telling another device's DevEUI).
    void refuse(Outcome outcome, const QString& why);

    const QString& port() const { return target.port; }
    std::optional<uint8_t> model() const { return identifiedModel; }
    const QString& devEui() const { return eui; }
    const QString& firmware() const { return firmwareText; }
    Step step() const { return currentStep; }
    int progress() const { return percent; } // 0..100 within the step
    Outcome outcome() const { return result; }
    bool finishedWell() const;
    // Why the device failed or was skipped, in English.
    const QString& failure() const { return reason; }
    // The time its job took, or has taken so far: a device done early keeps its own.
    qint64 elapsedMs() const
    {
        return tookMs >= 0 ? tookMs : elapsed.isValid() ? elapsed.elapsed() : 0;
    }
    // The settings read, as a profile document without the device's keys.
    const QByteArray& settingsProfile() const { return profile; }
    // How the verified write of apply() ended, once it has.
    const std::optional<VerifiedWriteResult>& writeResult() const { return written; }
    // How the backup before updateFirmware() ended, once it has.
    const std::optional<SettingsBackupResult>& backupResult() const { return backedUp; }

    DeviceExchanger& link() { return exchanger; }

signals:
    void changed();
    void finished();

private:
    // Opens the port, identifies and then runs `then`.
    void start(std::function<void()> then);
    void takeIdentity();
    void setStep(Step step, int progress = 0);
    void finish(Outcome outcome, const QString& why = QString());
    void linkFailed(const QString& text);
    void backupEnded(const SettingsBackupResult& result, const QString& firmwarePath);
    void sendFirmware(const QString& path);
    void firmwareEnded(DeviceExchanger::FirmwareOutcome outcome);
    void writeEnded(const VerifiedWriteResult& result);
    uint8_t linkModel() const { return values.currentDeviceType; }

    FleetTarget target;
    DeviceValues values; // this device's own, whatever the others hold
    DeviceExchanger exchanger;
    QTimer statePoll;
    QTimer stepDeadline;
    QElapsedTimer elapsed;
    qint64 tookMs = -1; // once the job has ended
    std::function<void()> afterIdentity;
    bool portOpened = false;
    bool everConnected = false;
    QVector<uint16_t> droppedValues; // reads the link failed
    Step currentStep = Step::Waiting;
    Outcome result = Outcome::Pending;
    int percent = 0;
    QString reason;
    QString firmwareMessage;
    std::optional<uint8_t> identifiedModel;
    QString eui;
    QString firmwareText;
    QString euiBeforeUpdate;
    QByteArray profile;
    std::unique_ptr<VerifiedWrite> write;
    std::optional<VerifiedWriteResult> written;
    std::unique_ptr<SettingsBackup> backup;
    std::optional<SettingsBackupResult> backedUp;
};
