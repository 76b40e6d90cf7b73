// Answer side of DeviceExchanger: what each packet from the device does.
#include "link/core/DeviceExchanger.h"
#include "link/core/LinkLog.h"
#include "link/core/PacketFormat.h"
#include "params/core/DeviceValues.h"

#include <QTextCodec>
#include <cstring>

namespace {

constexpr int ParameterValueHeader = 7; // 4 bytes not interpreted, u16 id, u8 size

enum SettingsStatus : uint8_t
{
    SettingsApplied = 0,
    SettingsAccessDenied = 4,
};

// Status byte of a SettingsBlockAnswer or PasswordAnswer. A payload too short to
// hold one gives a value no status uses, so it is never taken for success.
constexpr uint8_t MissingStatus = 0xFF;

int payloadLength(const QByteArray& packet)
{
    return PacketFormat::readLe16(packet.constData() + 1);
}

const char* payload(const QByteArray& packet)
{
    return packet.constData() + PacketFormat::HeaderSize;
}

uint8_t answerStatus(const QByteArray& packet)
{
    return payloadLength(packet) > 4 ? static_cast<uint8_t>(payload(packet)[4]) : MissingStatus;
}

} // namespace

void DeviceExchanger::HandleCommandAnswer()
{
    if (requestQueue.isEmpty())
        return;
    if (HeadIs(Command)) {
        const int code = requestQueue.first().value;
        RemoveHead();
        emit CommandAnswered(code);
    } else
        qCDebug(linkLog) << "Error command sync";
}

void DeviceExchanger::HandleWriteParameterAnswer()
{
    if (requestQueue.isEmpty())
        return;
    if (HeadIs(WriteParameter))
        RemoveHead();
    else
        qCDebug(linkLog) << "Error command sync set param";
}

void DeviceExchanger::HandleParameterValue(const QByteArray& packet)
{
    const int length = payloadLength(packet);
    if (!HeadIs(ReadParameter)) {
        qCDebug(linkLog) << "Error sync!";
        return;
    }
    if (length < ParameterValueHeader) {
        FailRead(QStringLiteral("answer too short"), length);
        ConsumeMarkers();
        return;
    }
    const uint16_t id = PacketFormat::readLe16(payload(packet) + 4);
    const uint16_t position = GetParamIndex(id);
    const int size = static_cast<uint8_t>(payload(packet)[6]);
    const uint16_t asked = requestQueue.first().value;

    if (id != asked && TakeLateCopy(id)) {
        // A late copy of an answer already taken (its request went out twice on a
        // slow line) holds what the device had then: stored now, it would
        // overwrite what was stored since, an edit or settings about to be sent.
        qCDebug(linkLog) << "Late copy of the answer for" << id << "dropped";
        return;
    }
    // Whatever cannot be stored as the value asked for ends that read as failed:
    // taken as read, the setting would keep the value stored before, and a
    // write would send it back to the device.
    if (id != asked)
        FailRead(QStringLiteral("answer for parameter %1").arg(id), size);
    else if (position == InvalidParamPosition)
        FailRead(QStringLiteral("unknown parameter id"), size);
    else if (size != GetParamSize(position) || ParameterValueHeader + size > length)
        FailRead(QStringLiteral("wrong setting size %1").arg(size), size);
    else {
        std::memcpy(GetParamStorage(deviceValues, position), payload(packet) + ParameterValueHeader,
                    static_cast<size_t>(size));
        if (id == StateId::DeviceType)
            TakeDeviceType();
        else if (id == StateId::FrequencyPlanMask)
            emit DeviceFreqPlansReceived();
        RemoveHead();
    }
    ConsumeMarkers();
}

bool DeviceExchanger::TakeLateCopy(uint16_t id)
{
    const auto owed = lateCopiesOwed.find(id);
    if (owed == lateCopiesOwed.end())
        return false;
    if (--owed.value() == 0)
        lateCopiesOwed.erase(owed);
    return true;
}

void DeviceExchanger::FailRead(const QString& reason, int receivedSize)
{
    const uint16_t asked = requestQueue.first().value;
    RemoveHead();
    // An end marker that reached the line holds no value of its own.
    if (asked == StateEndMarker || asked == SettingsEndMarker)
        return;
    qCDebug(linkLog).noquote() << QStringLiteral("Malformed answer (%1): the read of %2 failed")
                                      .arg(reason)
                                      .arg(asked);
    emit ValueDropped(asked, receivedSize, GetParamSize(GetParamIndex(asked)));
}

void DeviceExchanger::TakeDeviceType()
{
    deviceValues.currentDeviceType = static_cast<EDeviceType>(
        *GetParamStorage(deviceValues, GetParamIndex(StateId::DeviceType)));
    deviceConnected = true;
    qCDebug(linkLog) << "Device connected";
    emit DeviceConnected(deviceValues.currentDeviceType);
}

void DeviceExchanger::ConsumeMarkers()
{
    // Markers are recognised by kind as well as value, so that a password or a
    // command whose value happens to be 201 or 202 is still sent.
    if (HeadIs(ReadParameter) && requestQueue.first().value == StateEndMarker) {
        RemoveHead();
        emit StateLoaded();
        qCDebug(linkLog) << "State updated";
    }
    if (HeadIs(ReadParameter) && requestQueue.first().value == SettingsEndMarker) {
        RemoveHead();
        emit SettingsLoaded();
        emit InfoMessage(tr("Device settings received"));
        qCDebug(linkLog) << "Settings updated";
    }
}

void DeviceExchanger::HandleDebugText(const QByteArray& packet)
{
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1251");
    const QString text = codec->toUnicode(payload(packet), payloadLength(packet));
    emit PrintfReceived(text);
    if (text.contains(QLatin1String("go to bootloader")))
        SwitchToBootloader();
    qCDebug(linkLog) << "Debug message received";
}

void DeviceExchanger::HandleSettingsBlockAnswer(const QByteArray& packet)
{
    if (requestQueue.isEmpty())
        return;
    if (!HeadIs(WriteSettings) || requestQueue.first().value != SaveSettingsMarker) {
        qCDebug(linkLog) << "Error settings sync";
        return;
    }
    RemoveHead();
    switch (answerStatus(packet)) {
    case SettingsApplied:
        emit SettingsSaveFinished(SaveResult::Applied);
        emit InfoMessage(tr("Device settings applied"));
        break;
    case SettingsAccessDenied:
        emit SettingsSaveFinished(SaveResult::AccessDenied);
        emit ErrorMessage(tr("Access denied"));
        break;
    default:
        emit SettingsSaveFinished(SaveResult::Failed);
        emit ErrorMessage(tr("Error save settings"));
        break;
    }
}

void DeviceExchanger::HandlePasswordAnswer(const QByteArray& packet)
{
    if (requestQueue.isEmpty())
        return;
    if (!HeadIs(Password)) {
        qCDebug(linkLog) << "Error command sync";
        return;
    }
    // Closed before the user is told: a message box spins the event loop, and
    // an answer timer firing there must not send the password a second time.
    RemoveHead();
    switch (answerStatus(packet)) {
    case PacketFormat::AccessGranted:
        qCDebug(linkLog) << "Access granted!";
        emit PasswordAnswered(PasswordStatus::Granted);
        emit InfoMessage(tr("Access granted"));
        break;
    case PacketFormat::WrongPassword:
        qCDebug(linkLog) << "Invalid key";
        emit PasswordAnswered(PasswordStatus::Wrong);
        emit ErrorMessage(tr("Wrong password"));
        break;
    case PacketFormat::AttemptsExceeded:
        qCDebug(linkLog) << "Exceed number of attempts";
        emit PasswordAnswered(PasswordStatus::AttemptsExceeded);
        emit ErrorMessage(tr("Exceed number of attempts"));
        break;
    case PacketFormat::FunctionNotSupported:
        qCDebug(linkLog) << "Function not supported";
        emit PasswordAnswered(PasswordStatus::NotSupported);
        break;
    default:
        emit PasswordAnswered(PasswordStatus::Unknown);
        break;
    }
}
