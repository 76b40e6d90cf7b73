// What DeviceExchanger's callers ask for: search, identification, settings,
// state, commands, password, clock and frequency plans.
#include "link/core/DeviceExchanger.h"
#include "link/core/LinkLog.h"
#include "link/core/LinkModels.h"
#include "link/core/PacketFormat.h"
#include "params/core/DeviceParameterMap.h"
#include "params/core/DeviceStateMap.h"
#include "params/core/DeviceValues.h"
#include "params/core/ModelTable.h"

#include <QTimer>
#include <cstring>

namespace {

using LinkModels::isGze;

constexpr uint8_t CustomFrequencyPlanChoice = 3;

// The device rejects a custom plan that lacks any of these words.
bool customPlanIsEmpty(const DeviceValues& values)
{
    const auto* plan = reinterpret_cast<const char*>(
        GetParamStorage(values, GetParamIndex(ParamId::CustomFrequencyPlan)));
    for (int offset : {0, 4, 8, 64}) {
        if (PacketFormat::readLe32(plan + offset) == 0)
            return true;
    }
    return false;
}

} // namespace

bool DeviceExchanger::SearchDevice(QString portname)
{
    ResetLine();
    qCDebug(linkLog) << "Try to found device";
    if (!OpenDevicePort(portname))
        return false;
    devTypeTimer->start(FirmwareFileSet() ? timeouts.restartIdentificationMs
                                          : timeouts.identificationMs);
    qCDebug(linkLog) << "Device found";
    return true;
}

void DeviceExchanger::ResetLine()
{
    // Closing a closed port reports an error, with its text and signal, on every search.
    if (devicePort->isOpen())
        devicePort->close();
    // Echo still owed by an update that ended early would eat the new device's answers.
    framer.reset();
    framer.endUpload();
    firmwareData.clear();
    bootloaderWaiting = false;
    requestQueue.clear();
    lateCopiesOwed.clear();
    // Nothing is in flight any more, so nothing may time out; a new connection
    // also ends the wait for a restarted device or its bootloader.
    commandTimer->stop();
    reconnectTimer->stop();
    devTypeTimer->stop();
    fmwUpdateTimer->stop();
    retryCount = 0;
}

bool DeviceExchanger::OpenDevicePort(const QString& portname)
{
    const ModelRow& model = modelRow(deviceValues.currentDeviceType);
    QString name = portname;
    if (!model.namedPort) {
        if (!portname.isEmpty()) {
            qCDebug(linkLog).noquote() << "connecting to port:" << portname;
        } else {
            bool found = false;
            for (const SerialPortDescription& port : portEnumerator->availablePorts()) {
                if (isDeviceUsbPort(port)) {
                    name = port.name; // the last one listed wins
                    found = true;
                }
            }
            if (!found)
                return false;
        }
    } else if (portname.isEmpty()) {
        return false;
    }

    if (!devicePort->open(name, model.lineSpeed)) {
        emit ExchangeError(openFailureText(devicePort->openFailure(), name));
        return false;
    }
    portName = name;
    return true;
}

QString DeviceExchanger::openFailureText(DevicePort::OpenFailure failure, const QString& name)
{
    switch (failure) {
    case DevicePort::OpenFailure::Missing:
        return tr("no such port: %1").arg(name);
    case DevicePort::OpenFailure::NoPermission:
        return tr("no permission to open %1: install the package's udev rule and plug the "
                  "device in again, or add yourself to the dialout group "
                  "(sudo usermod -aG dialout $USER) and log in again")
            .arg(name);
    case DevicePort::OpenFailure::Busy:
        break;
    }
    return tr("Device is found, but it's busy");
}

void DeviceExchanger::GetDevType()
{
    devTypeTimer->stop();
    requestQueue.clear();
    GetDevFreqPlans();
    SetDevTime();
    for (uint16_t id : {StateId::DeviceType, ParamId::AppEui, ParamId::AppKey, ParamId::NwkSKey,
                        ParamId::AppSKey, ParamId::DevAddr})
        Enqueue(id, ReadParameter);
    SendHeadIfIdle();
}

void DeviceExchanger::GetDevFreqPlans()
{
    if (FirmwareFileSet())
        return;
    qCDebug(linkLog) << "Avaliable freq plans request";
    requestQueue.prepend(ExchangeRequest{StateId::FrequencyPlanMask, ReadParameter});
    SendHeadIfIdle();
}

void DeviceExchanger::SetDevTime()
{
    qCDebug(linkLog) << "Time correction request";
    const auto seconds = static_cast<uint32_t>(clock().toSecsSinceEpoch());
    QByteArray bytes;
    PacketFormat::appendLe32(bytes, seconds);
    std::memcpy(GetParamStorage(deviceValues, GetParamIndex(StateId::DeviceClock)),
                bytes.constData(), static_cast<size_t>(bytes.size()));
    if (FirmwareFileSet())
        return;
    Enqueue(StateId::DeviceClock, WriteParameter);
    SendHeadIfIdle();
}

void DeviceExchanger::LoadSettings()
{
    qCDebug(linkLog) << "LoadSettingsPressed";
    if (!deviceConnected)
        return;
    for (const DeviceParameterMapRow* row = DeviceParameterMap.data(); row->deviceCode != 0;
         ++row) {
        if (row->deviceCode == deviceValues.currentDeviceType)
            Enqueue(row->id, ReadParameter);
    }
    Enqueue(SettingsEndMarker, ReadParameter);
    SendHeadIfIdle();
}

void DeviceExchanger::LoadState()
{
    if (!deviceConnected)
        return;
    qCDebug(linkLog) << "Load state";
    // A poll that finds the queue busy adds nothing, so polls never pile up.
    if (requestQueue.isEmpty()) {
        for (const DeviceStateMapRow& row : DeviceStateMap) {
            if (row.deviceCode == deviceValues.currentDeviceType)
                Enqueue(row.id, ReadParameter);
        }
        Enqueue(StateEndMarker, ReadParameter);
        if (isGze(deviceValues.currentDeviceType))
            Enqueue(DeviceCommand::GzeStateClose, Command);
    }
    SendHeadIfIdle();
}

void DeviceExchanger::SaveSettings()
{
    qCDebug(linkLog) << "SaveSettingsPressed";
    if (!deviceConnected) {
        emit SettingsSaveFinished(SaveResult::NotConnected);
        emit ErrorMessage(tr("Can't save settings, device isn't connected"));
        return;
    }
    if (*GetParamStorage(deviceValues, GetParamIndex(ParamId::FrequencyPlan)) ==
            CustomFrequencyPlanChoice &&
        customPlanIsEmpty(deviceValues)) {
        emit SettingsSaveFinished(SaveResult::CustomPlanIncomplete);
        emit ErrorMessage(tr("Can't save settings, region settings is empty"));
        return;
    }
    // The block is packed from storage when it goes out, not now.
    Enqueue(SaveSettingsMarker, WriteSettings);
    SendHeadIfIdle();
}

bool DeviceExchanger::CanKickCommand() const
{
    return devicePort->isOpen() && !isGze(deviceValues.currentDeviceType) &&
           !commandTimer->isActive();
}

void DeviceExchanger::SendCommand(si_cmd_e cmd)
{
    if (isGze(deviceValues.currentDeviceType))
        Enqueue(DeviceCommand::GzeCommandPrefix, Command);
    // The device restarts; nothing queued before would be answered.
    if (cmd == DeviceCommand::GoToBootloader)
        requestQueue.clear();
    Enqueue(cmd, Command);
    if (CanKickCommand())
        SendQueueHead();
}

void DeviceExchanger::SendPassword(uint16_t pwd)
{
    Enqueue(pwd, Password);
    if (CanKickCommand())
        SendQueueHead();
}
