#pragma once

#include "link/core/DevicePort.h"
#include "link/core/ExchangeRequest.h"
#include "link/core/LinkTimeouts.h"
#include "link/core/PacketFormat.h"
#include "link/core/PacketFramer.h"
#include "link/core/PortEnumerator.h"
#include "params/core/DeviceValues.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

// Service command code sent in a CommandRequest.
using si_cmd_e = uint8_t;

namespace DeviceCommand {
constexpr si_cmd_e JoinNetwork = 0;
constexpr si_cmd_e LinkCheck = 1;
constexpr si_cmd_e GoToBootloader = 2;
constexpr si_cmd_e StartTest = 3;
constexpr si_cmd_e ResetReadings = 8;
constexpr si_cmd_e ResetKeys = 9;
constexpr si_cmd_e OneWireAutoAddMode = 10;
constexpr si_cmd_e OneWireDeleteAllSensors = 11;
constexpr si_cmd_e ForceMqttConnection = 12;
constexpr si_cmd_e EnableVerification = 13;
constexpr si_cmd_e GzeCommandPrefix = 14; // sent in front of every command to 16 and 50
constexpr si_cmd_e GzeStateClose = 15;    // sent after every state read of 16 and 50
constexpr si_cmd_e PollConnectedMeters = 16;
constexpr si_cmd_e ForceAddData = 17;
constexpr si_cmd_e ClearData = 18;
constexpr si_cmd_e ModbusPollConnectedMeters = 21;
constexpr si_cmd_e GoStorage = 22;
constexpr si_cmd_e StartSelfTest = 23;
} // namespace DeviceCommand

// The one object through which the configurator talks to a device: it owns the
// port it is given, keeps one request in flight, repeats unanswered requests
// and reports results by signals.
class DeviceExchanger : public QObject
{
    Q_OBJECT

public:
    // What the device said to a password (PasswordRequest).
    enum class PasswordStatus
    {
        Granted,
        Wrong,
        AttemptsExceeded,
        NotSupported,
        Unknown
    };
    Q_ENUM(PasswordStatus)

    // How a request to save the settings ended, on the device or before it.
    enum class SaveResult
    {
        Applied,
        AccessDenied,
        Failed,
        NotConnected,        // refused before anything was sent
        CustomPlanIncomplete // refused before anything was sent
    };
    Q_ENUM(SaveResult)

    // How a firmware update ended.
    enum class FirmwareOutcome
    {
        Done,
        Failed,         // the bootloader reported a failed upload
        FlashCorrupted, // the bootloader reported damaged flash memory
        ConnectionLost, // the bootloader went quiet
        FileUnreadable, // the file could not be read when the bootloader was ready
        ReconnectFailed // the port could not be opened again after the restart
    };
    Q_ENUM(FirmwareOutcome)

    // The link reads and writes the device's values in `values`, which stay the
    // caller's and must outlive it; it talks over `port`, which it owns from now
    // on (a SerialDevicePort in the program).
    DeviceExchanger(DeviceValues& values, std::unique_ptr<DevicePort> port,
                    QObject* parent = nullptr);
    ~DeviceExchanger() override;

    // Seams for the platform: where ports are listed and where the clock comes from.
    void setPortEnumerator(std::unique_ptr<PortEnumerator> enumerator);
    void setClock(std::function<QDateTime()> clock);
    // Takes effect with the next wait that starts.
    void setTimeouts(const LinkTimeouts& newTimeouts) { timeouts = newTimeouts; }
    const LinkTimeouts& linkTimeouts() const { return timeouts; }

    DeviceValues& values() const { return deviceValues; }
    // The name of the port the link holds open, as it was opened ("ttyACM0" for
    // a port found by its USB identifiers); empty while it holds none.
    QString openPortName() const;

    QByteArray PackRequest(const ExchangeRequest& request);
    static uint16_t CalcCrc16(const uint8_t* data, uint16_t length)
    {
        return PacketFormat::CalcCrc16(data, length);
    }

signals:
    void SettingsLoaded();
    void StateLoaded();
    void PrintfReceived(QString data);
    void ExchangeError(QString ErrorText);
    void DeviceConnected(EDeviceType CurrentDevice);
    void DeviceDisconnected();
    void FWUpdPercent(int percent);
    void FWUpdMessage(QString message);
    void InfoMessage(QString text);
    void ErrorMessage(QString text);
    void DeviceFreqPlansReceived();

    // Typed outcomes for callers that decide by them rather than by user texts.
    void ValueDropped(int id, int receivedSize, int expectedSize);
    void CommandAnswered(int code);
    void PasswordAnswered(DeviceExchanger::PasswordStatus status);
    void SettingsSaveFinished(DeviceExchanger::SaveResult result);
    void FirmwareUpdateFinished(DeviceExchanger::FirmwareOutcome outcome);
    // The bootloader's ready line came where the firmware should have answered:
    // the device waits for a file (an update cut short). The port stays open and
    // quiet until RecoverDevice or Disconnect.
    void DeviceInBootloader();

public slots:
    void LoadSettings();
    void LoadState();
    void SendCommand(si_cmd_e cmd);
    void SendPassword(uint16_t pwd);
    void SaveSettings();
    void Disconnect();
    void SetFirmwareFilename(QString filename);
    bool SearchDevice(QString portname);
    // Sends the firmware file set with SetFirmwareFilename to a device waiting
    // in its bootloader: at once when this link has just found it there,
    // otherwise on the port (chosen as SearchDevice does) once its bootloader
    // announces itself. False when no file is set or the port cannot be opened.
    bool RecoverDevice(QString portname);

protected:
    // Everything read from the port enters the receive parser here; tests and
    // the fuzzer feed it directly.
    void ReceiveBytes(const QByteArray& bytes);

private slots:
    void ParseData();
    bool ParsePacket(QByteArray PortData);
    void CommandTimeout();
    void FmwUpdateTimeout();
    void GetDevType();
    void SetDevTime();
    void GetDevFreqPlans();
    void ReconnectDevice();

private:
    // Receive side: what the framer cut out of the bytes.
    void TakePiece(const PacketFramer::Piece& piece);
    void TakeBootloaderReadyLine();
    void DispatchPacket(const QByteArray& packet);

    // Answer handlers, one per packet type from the device.
    void HandleCommandAnswer();
    void HandleWriteParameterAnswer();
    void HandleParameterValue(const QByteArray& packet);
    bool TakeLateCopy(uint16_t id);
    void FailRead(const QString& reason, int receivedSize);
    void HandleDebugText(const QByteArray& packet);
    void HandleSettingsBlockAnswer(const QByteArray& packet);
    void HandlePasswordAnswer(const QByteArray& packet);
    void TakeDeviceType();
    void ConsumeMarkers();

    // Firmware update through the bootloader.
    void SwitchToBootloader();
    void StartFirmwareUpload();
    void WriteFirmware(int size);
    void HandleFirmwareProgress(const QByteArray& packet);
    void ReportFirmwareProgress(uint32_t done, uint32_t total);
    void EndFirmwareUpdate(FirmwareOutcome outcome, const QString& message, int percent);
    void LeaveUpdateMode();
    void ReportDeviceInBootloader();
    void PortFailed();

    // Port search shared by SearchDevice and RecoverDevice.
    void ResetLine();
    bool OpenDevicePort(const QString& portname);
    static QString openFailureText(DevicePort::OpenFailure failure, const QString& name);

    // Queue.
    void Enqueue(uint16_t value, RequestKind kind);
    void SendQueueHead();
    void WriteToPort(const QByteArray& bytes);
    void SendHeadIfIdle();
    void RemoveHead();
    bool HeadIs(RequestKind kind) const;
    bool CanKickCommand() const;

    QByteArray PackSettingsBlock();
    bool FirmwareFileSet() const { return !firmwareFileName.isEmpty(); }

    DeviceValues& deviceValues;
    DevicePort* devicePort; // a child of the link
    QString portName;       // the name it was last opened by
    PacketFramer framer;
    QByteArray firmwareData;
    QTimer* commandTimer;
    QTimer* reconnectTimer;
    QTimer* devTypeTimer;
    QTimer* fmwUpdateTimer;
    QList<ExchangeRequest> requestQueue;
    // Reads sent more than once and answered already: how many more copies of
    // their answers may still come, to be told from an answer naming another id.
    QHash<uint16_t, int> lateCopiesOwed;
    bool deviceConnected = false;
    uint32_t packetCounter = 0;
    QString firmwareFileName;
    uint8_t retryCount = 0;
    // The device was found in its bootloader and nothing has been sent to it.
    bool bootloaderWaiting = false;
    LinkTimeouts timeouts;

    std::unique_ptr<PortEnumerator> portEnumerator;
    std::function<QDateTime()> clock;
};
