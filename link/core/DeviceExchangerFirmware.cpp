// Firmware update side of DeviceExchanger: the restart into the bootloader, the
// upload of the file and the bootloader's progress reports.
#include "link/core/DeviceExchanger.h"
#include "link/core/LinkLog.h"
#include "link/core/LinkModels.h"
#include "link/core/PacketFormat.h"

#include <QFile>
#include <QSerialPort>
#include <QTimer>

namespace {

const QByteArray BootloaderReadyLine = QByteArrayLiteral("bootloader ready to receive firmware\n");
constexpr int IdentificationDelayAfterRestartMs = 2000;
constexpr int FirstChunkSize = 80;
constexpr int ChunkSize = 256;
constexpr int ProgressPayloadSize = 9; // u32 done, u32 total, u8 state

// The bootloader's state byte in a progress packet.
constexpr uint8_t UploadInProgress = 0;
constexpr uint8_t UploadDone = 1;
constexpr uint8_t UploadFailed = 2;
constexpr uint8_t FlashCorruption = 3;

} // namespace

void DeviceExchanger::SetFirmwareFilename(QString filename)
{
    firmwareFileName = filename;
}

void DeviceExchanger::SwitchToBootloader()
{
    qCDebug(linkLog) << "Ready to start FW update, reconnect to device";
    fmwUpdateTimer->stop();
    Disconnect();
    requestQueue.clear();
    reconnectTimer->start();
    emit FWUpdMessage(tr("Wait for device reconnection..."));
}

void DeviceExchanger::ReconnectDevice()
{
    reconnectTimer->stop();
    if (!serialPort->open(QIODevice::ReadWrite)) {
        qCDebug(linkLog) << "Error device reconnection";
        emit ExchangeError(tr("Connection error"));
        if (FirmwareFileSet())
            emit FirmwareUpdateFinished(FirmwareOutcome::ReconnectFailed);
        return;
    }
    // The device has restarted: nothing received or expected before belongs to it.
    rxBuffer.clear();
    echoSkip = 0;
    qCDebug(linkLog) << "Device successfully reconnected";
    emit FWUpdMessage(tr("Device reconnected"));
    if (!FirmwareFileSet()) {
        devTypeTimer->start(IdentificationDelayAfterRestartMs);
        return;
    }
    // A bootloader that never announces itself must not leave the update waiting.
    fmwUpdateTimer->start();
    emit FWUpdPercent(-1);
}

bool DeviceExchanger::TakeBootloaderReadyLine()
{
    if (!rxBuffer.contains(BootloaderReadyLine))
        return false;
    rxBuffer.clear();
    if (!FirmwareFileSet()) {
        Disconnect();
        return true;
    }
    requestQueue.clear();
    devTypeTimer->stop();
    StartFirmwareUpload();
    return true;
}

void DeviceExchanger::StartFirmwareUpload()
{
    QFile file(firmwareFileName);
    if (file.open(QIODevice::ReadOnly))
        firmwareData = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError || firmwareData.isEmpty()) {
        qCDebug(linkLog) << "Error firmware file opening";
        firmwareData.clear();
        fmwUpdateTimer->stop();
        Disconnect();
        emit FWUpdMessage(tr("Can't open firmware file, device disconnected"));
        emit FWUpdPercent(-1);
        emit FirmwareUpdateFinished(FirmwareOutcome::FileUnreadable);
        return;
    }
    // A bootloader that never reports progress must not leave the update waiting.
    fmwUpdateTimer->start();
    if (!LinkModels::isEchoLine(deviceValues.currentDeviceType)) {
        qCDebug(linkLog) << "Send firmware file";
        WriteToPort(firmwareData);
        return;
    }
    qCDebug(linkLog) << "Send GZE firmware file size" << firmwareData.size();
    qCDebug(linkLog) << "Send GZE firmware file first chunk";
    WriteFirmware(FirstChunkSize);
}

void DeviceExchanger::WriteFirmware(int size)
{
    const QByteArray chunk = firmwareData.left(size);
    firmwareData.remove(0, chunk.size());
    WriteToPort(chunk);
    // The echoing line returns every byte; the receive parser must not take them for packets.
    echoSkip += uint32_t(chunk.size());
}

void DeviceExchanger::HandleFirmwareProgress(const QByteArray& packet)
{
    using namespace PacketFormat;
    const char* payload = packet.constData() + HeaderSize;
    if (readLe16(packet.constData() + 1) < ProgressPayloadSize) {
        qCDebug(linkLog) << "Unknown fw upd state";
        return;
    }
    switch (static_cast<uint8_t>(payload[8])) {
    case UploadInProgress:
        fmwUpdateTimer->start();
        emit FWUpdMessage(tr("Uploading firmware..."));
        ReportFirmwareProgress(readLe32(payload), readLe32(payload + 4));
        if (!LinkModels::isEchoLine(deviceValues.currentDeviceType))
            return;
        // On an echoing line each progress report asks for the next chunk.
        qCDebug(linkLog) << "FW get request";
        if (firmwareData.size() >= ChunkSize) {
            WriteFirmware(ChunkSize);
            qCDebug(linkLog) << "Send chunk with size 256, fw size = " << firmwareData.size();
        } else {
            const int last = firmwareData.size();
            WriteFirmware(last);
            qCDebug(linkLog) << "Send last chunk with size =" << last;
        }
        return;
    case UploadDone:
        fmwUpdateTimer->stop();
        firmwareFileName.clear();
        firmwareData.clear();
        Disconnect();
        emit FWUpdMessage(tr("Frimware uploading done, device disconnected"));
        emit FWUpdPercent(100);
        qCDebug(linkLog) << "FW succesfully updated";
        emit FirmwareUpdateFinished(FirmwareOutcome::Done);
        return;
    case UploadFailed:
        EndFirmwareUpdate(FirmwareOutcome::Failed,
                          tr("Frimware uploading failed, device disconnected"), -1);
        return;
    case FlashCorruption:
        EndFirmwareUpdate(FirmwareOutcome::FlashCorrupted,
                          tr("Can't update firmware, flash memory corruption. Device disconnected"),
                          -2);
        return;
    default:
        qCDebug(linkLog) << "Unknown fw upd state";
        return;
    }
}

void DeviceExchanger::ReportFirmwareProgress(uint32_t done, uint32_t total)
{
    // A bootloader that does not know the size yet reports a total of 0.
    const int percent = total == 0 ? 0 : int(double(done) / (double(total) * 0.01));
    qCDebug(linkLog) << "FW update percentage" << percent;
    emit FWUpdPercent(percent);
}

void DeviceExchanger::EndFirmwareUpdate(FirmwareOutcome outcome, const QString& message,
                                        int percent)
{
    // The update is over: a watchdog left running would report a second, false loss.
    fmwUpdateTimer->stop();
    firmwareData.clear();
    emit FWUpdMessage(message);
    emit FWUpdPercent(percent);
    Disconnect();
    emit FirmwareUpdateFinished(outcome);
}

void DeviceExchanger::FmwUpdateTimeout()
{
    emit ExchangeError(tr("Connection with device is lost"));
    fmwUpdateTimer->stop();
    firmwareData.clear();
    emit FWUpdPercent(-1);
    Disconnect();
    emit FirmwareUpdateFinished(FirmwareOutcome::ConnectionLost);
}
