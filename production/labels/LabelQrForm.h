#pragma once

#include <QString>

// What the QR codes of a station's labels carry. By default the identity text
// the test firmware reports, AppKey included, so that the label alone brings the
// device into a network; lines whose labels go out with the device can leave the
// AppKey out, or carry a LoRaWAN TR005 text that names the device without any key.
struct LabelQrForm
{
    enum Kind
    {
        Identity,
        Tr005
    };
    static constexpr const char* DefaultProfileId = "00000000";

    Kind kind = Identity;
    bool keysOnLabels = true;                                  // Identity: false drops AppKey
    QString profileId = QString::fromLatin1(DefaultProfileId); // Tr005: 8 hexadecimal digits

    bool operator==(const LabelQrForm& other) const
    {
        return kind == other.kind && keysOnLabels == other.keysOnLabels &&
               profileId == other.profileId;
    }
    bool operator!=(const LabelQrForm& other) const { return !(*this == other); }
};

// The device a label is for, as far as its QR texts need it.
struct LabelDevice
{
    QString devEui;
    QString joinEui;      // empty: the device reported none
    QString mcuId;        // empty: not known (a device printed from the window)
    QString identityText; // the device information, or the keys a forced print reads
};

namespace LabelQrText {

// "LW:D0:JoinEUI:DevEUI:ProfileID", and ":S" with the MCU identifier as the
// device's serial number when it is known; hexadecimal in upper case.
QString tr005(const QString& joinEui, const QString& devEui, const QString& profileId,
              const QString& mcuId);

// The identity text without its AppKey line ("AppKey:..." or "AppKey=...").
QString withoutAppKey(const QString& identityText);

// The QR of the device information label (and the keys label): a device that
// reported no JoinEUI cannot have a TR005 text and keeps its identity text,
// without the AppKey.
QString deviceInfo(const LabelQrForm& form, const LabelDevice& device);

// The QR of a front label that has one: the DevEUI, or the TR005 text.
QString front(const LabelQrForm& form, const LabelDevice& device);

// True for 8 hexadecimal digits.
bool isProfileId(const QString& text);

} // namespace LabelQrText
