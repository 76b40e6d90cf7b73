// Firmware update side of DeviceExchanger: the restart into the bootloader, the
// upload of the file and the bootloader's progress reports.
#include "link/core/DeviceExchanger.h"
#include "link/core/FirmwareFile.h"
#include "link/core/LinkLog.h"
#include "link/core/LinkModels.h"
#include "link/core/PacketFormat.h"

#include <QFile>
#include <QTimer>

namespace {

constexpr int FirstChunkSize = 80;
constexpr int ChunkSize = 256;
constexpr int ProgressPayloadSize = 9;       // u32 done, u32 total, u8 state
constexpr uint64_t LastProgressPercent = 99; // 100 belongs to the end report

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
    reconnectTimer->start(timeouts.reconnectMs);
    emit FWUpdMessage(tr("Wait for device reconnection..."));
}

void DeviceExchanger::ReconnectDevice()
{
    reconnectTimer->stop();
    if (!devicePort->reopen()) {
        qCDebug(linkLog) << "Error device reconnection";
        emit ExchangeError(tr("Connection error"));
        if (FirmwareFileSet()) {
            LeaveUpdateMode();
            emit FirmwareUpdateFinished(FirmwareOutcome::ReconnectFailed);
        }
        return;
    }
    // The device has restarted: nothing received or expected before belongs to it.
    framer.reset();
    qCDebug(linkLog) << "Device successfully reconnected";
    emit FWUpdMessage(tr("Device reconnected"));
    if (!FirmwareFileSet()) {
        devTypeTimer->start(timeouts.restartIdentificationMs);
        return;
    }
    // A bootloader that never announces itself must not leave the update waiting.
    fmwUpdateTimer->start(timeouts.firmwareStartMs);
    emit FWUpdPercent(-1);
}

bool DeviceExchanger::RecoverDevice(QString portname)
{
    if (!FirmwareFileSet())
        return false;
    if (bootloaderWaiting && devicePort->isOpen()) {
        bootloaderWaiting = false;
        StartFirmwareUpload();
        return true;
    }
    ResetLine();
    qCDebug(linkLog) << "Recover device from its bootloader";
    if (!OpenDevicePort(portname)) {
        LeaveUpdateMode();
        return false;
    }
    // Nothing goes out until the bootloader announces itself: requests would
    // reach it as the start of a file.
    fmwUpdateTimer->start(timeouts.firmwareStartMs);
    emit FWUpdMessage(tr("Waiting for the device's bootloader..."));
    emit FWUpdPercent(-1);
    return true;
}

void DeviceExchanger::TakeBootloaderReadyLine()
{
    requestQueue.clear();
    commandTimer->stop();
    devTypeTimer->stop();
    if (!FirmwareFileSet()) {
        ReportDeviceInBootloader();
        return;
    }
    StartFirmwareUpload();
}

void DeviceExchanger::ReportDeviceInBootloader()
{
    if (bootloaderWaiting)
        return;
    // Where the firmware should have answered, the bootloader waits for a file.
    bootloaderWaiting = true;
    retryCount = 0;
    qCDebug(linkLog) << "Device waits in its bootloader";
    emit DeviceInBootloader();
}

void DeviceExchanger::StartFirmwareUpload()
{
    QFile file(firmwareFileName);
    // One byte more than the bootloader takes tells a file that is too large;
    // a file's own size bounds the buffer, which would otherwise be the whole limit.
    if (file.open(QIODevice::ReadOnly)) {
        const qint64 expected =
            file.isSequential() ? FirmwareFile::MaxSize : qMin(file.size(), FirmwareFile::MaxSize);
        firmwareData = file.read(expected + 1);
    }
    if (!file.isOpen() || file.error() != QFileDevice::NoError || firmwareData.isEmpty() ||
        firmwareData.size() > FirmwareFile::MaxSize) {
        qCDebug(linkLog) << "Error firmware file opening";
        LeaveUpdateMode();
        Disconnect();
        emit FWUpdMessage(tr("Can't open firmware file, device disconnected"));
        emit FWUpdPercent(-1);
        emit FirmwareUpdateFinished(FirmwareOutcome::FileUnreadable);
        return;
    }
    framer.startUpload();
    // The bootloader may erase its flash before its first report.
    fmwUpdateTimer->start(timeouts.firmwareStartMs);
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
    // The echoing line returns every byte; the receive side must not take them for packets.
    framer.expectEcho(uint32_t(chunk.size()));
}

void DeviceExchanger::HandleFirmwareProgress(const QByteArray& packet)
{
    using namespace PacketFormat;
    const char* payload = packet.constData() + HeaderSize;
    if (readLe16(packet.constData() + 1) < ProgressPayloadSize) {
        qCDebug(linkLog) << "Unknown fw upd state";
        return;
    }
    // Only a bootloader that has the file reports on it: elsewhere such a packet
    // (a damaged one that passed its checksum, a confused device) would start
    // the update's watchdog on an ordinary connection, or end an update that
    // never began with a disconnection and a report of success or failure.
    if (!framer.uploadStarted()) {
        qCDebug(linkLog) << "FW update state outside an upload dropped";
        return;
    }
    switch (static_cast<uint8_t>(payload[8])) {
    case UploadInProgress:
        fmwUpdateTimer->start(timeouts.firmwareProgressMs);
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
        LeaveUpdateMode();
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
    // A bootloader that does not know the size yet reports a total of 0. While
    // the upload runs the value stays below 100, which only the end report
    // shows: the window takes 100 and every negative value for an ending, so
    // a bootloader that counts past its total must not end the update early.
    const uint64_t exact = total == 0 ? 0 : uint64_t{done} * 100 / total;
    if (done > total && total != 0)
        qCDebug(linkLog) << "FW update progress out of range:" << done << "of" << total;
    const int percent = int(qMin<uint64_t>(exact, LastProgressPercent));
    qCDebug(linkLog) << "FW update percentage" << percent;
    emit FWUpdPercent(percent);
}

void DeviceExchanger::EndFirmwareUpdate(FirmwareOutcome outcome, const QString& message,
                                        int percent)
{
    // The update is over: a watchdog left running would report a second, false loss.
    LeaveUpdateMode();
    emit FWUpdMessage(message);
    emit FWUpdPercent(percent);
    Disconnect();
    emit FirmwareUpdateFinished(outcome);
}

void DeviceExchanger::LeaveUpdateMode()
{
    // Whatever the ending, the next connection is an ordinary one: it sets the
    // clock and reads the plans again.
    fmwUpdateTimer->stop();
    firmwareData.clear();
    firmwareFileName.clear();
    framer.endUpload();
    bootloaderWaiting = false;
}

void DeviceExchanger::FmwUpdateTimeout()
{
    const bool uploadStarted = framer.uploadStarted();
    emit ExchangeError(tr("Connection with device is lost"));
    LeaveUpdateMode();
    // A device cut off during the upload waits in its bootloader.
    emit FWUpdMessage(uploadStarted ? tr("Connection with device is lost during the upload. Plug "
                                         "the device in again and upload the firmware again to "
                                         "bring it back")
                                    : tr("The bootloader did not answer, device disconnected"));
    emit FWUpdPercent(-1);
    Disconnect();
    emit FirmwareUpdateFinished(FirmwareOutcome::ConnectionLost);
}

void DeviceExchanger::PortFailed()
{
    // The port went away (the device was unplugged): during an update that is
    // the end of it at once; otherwise the answer timer ends the connection.
    if (FirmwareFileSet() && fmwUpdateTimer->isActive()) {
        qCDebug(linkLog) << "Port lost during the firmware update";
        FmwUpdateTimeout();
    }
}
