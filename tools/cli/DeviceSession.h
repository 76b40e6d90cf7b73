#pragma once

#include "link/core/DeviceExchanger.h"
#include "link/core/VerifiedWrite.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>
#include <optional>

// What the device commands of quelt-cli share: where the device is and how
// long to wait for it.
struct DeviceOptions
{
    QString port;                 // empty: automatic search by USB ids
    std::optional<uint8_t> model; // the model the user expects (--model)
    // A whole step, not one answer: a read of every setting on a line that
    // loses answers takes several of the link's 4 s repeats.
    int timeoutSeconds = 120;
    static constexpr int MaxTimeoutSeconds = 3600;
    // The link's own waits (answer, restart, bootloader) times this; tests and
    // soak runs shorten them.
    double timeScale = 1.0;
};

// One conversation with a device through DeviceExchanger, driven only by its
// public slots and signals. Each step waits in a local event loop until the
// link reports the result, the link fails, or the time-out passes; failures
// are written to standard error and come back as the process exit status.
class DeviceSession : public QObject
{
    Q_OBJECT

public:
    explicit DeviceSession(const DeviceOptions& options);

    // Search, open and identify; ExitOk once the device has reported its model.
    int open(uint8_t expectedModel);
    int readState();
    int readSettings();
    // Writes the settings through VerifiedWrite; ExitOk once it has finished,
    // with its outcome in *result.
    int writeSettings(const SettingsValues& wanted, const VerifiedWrite::Options& writeOptions,
                      VerifiedWriteResult* result);
    int sendCommand(si_cmd_e code);
    int sendPassword(uint16_t password);
    // Restarts the device into its bootloader and sends the file; progress goes
    // to `progress` (0..100).
    int updateFirmware(const QString& path, const std::function<void(int)>& progress);
    // Sends the file to a device that waits in its bootloader (an update cut
    // short): nothing else is sent until the bootloader announces itself.
    int recoverFirmware(const QString& path, const std::function<void(int)>& progress);

    uint8_t model() const;
    // As the device reported it in its state, in capitals.
    QString devEui() const;
    // What the link has read from the device, and what a settings write sends.
    DeviceValues& values() { return deviceValues; }
    // The port in use: the one given, or the one the automatic search picks.
    QString portName() const;

private:
    enum class Outcome
    {
        Done,
        LinkFailed,
        TimedOut
    };

    Outcome waitUntil(const std::function<bool()>& done, bool pollState = false);
    int failure(Outcome outcome) const;
    // ExitOk unless the link failed reads during the step (malformed answers).
    int completeness() const;
    // Waits for the end of an update the link has begun and reports it.
    int finishFirmwareUpdate(const QString& path, const std::function<void(int)>& progress);

    DeviceOptions options;
    DeviceValues deviceValues;
    DeviceExchanger exchanger;
    std::function<void()> wake;
    bool connected = false;
    bool inBootloader = false; // the device answered identification with its bootloader
    bool linkFailed = false;
    // During a firmware update the link closes the port on purpose.
    bool restartExpected = false;
    QString linkError;
    int linkErrors = 0;
    int statesLoaded = 0;
    int settingsLoaded = 0;
    QVector<uint16_t> unreadIds; // reads the link failed: their answers came malformed
    int stepUnreadIds = 0;       // how many there were when the step began
    QVector<int> commandsAnswered;
    std::optional<DeviceExchanger::PasswordStatus> passwordStatus;
    std::optional<DeviceExchanger::FirmwareOutcome> firmwareOutcome;
    QString firmwareMessage; // the link's last firmware status text
};
