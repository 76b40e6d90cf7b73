#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// How the device's state values read on screen. Pure functions of the stored
// values, so the state panel stays a thin writer of these texts.
namespace StateTexts {

// Hexadecimal, upper case, at least eight digits (device addresses).
QString hexAddress(uint32_t value);
// Stored bytes in storage order, two upper-case digits a byte (EUIs and keys).
QString hexBytes(const QByteArray& bytes);
// Device clock, seconds since 1970-01-01 UTC.
QString deviceTime(uint32_t secondsSinceEpoch);
// Firmware text: the bytes up to the first NUL, UTF-8.
QString firmwareText(const QByteArray& raw);
// Number before the first point of the text's last blank-separated word, a
// leading "v" allowed; 0 when that is not a number, -1 when the word has no point.
int firmwareMajor(const QString& firmware);

QString joinStatus(uint8_t joinState);
// 0 (empty bars) to 5 (all bars) from the link check's demodulation margin in dB.
int signalBars(uint8_t margin);
QString signalPicturePath(int bars);
QString batteryText(uint8_t percent);
QString temperatureText(int8_t celsius);
QString hallSensorText(uint8_t closed);
QString degreesText(int degrees);
QString percentText(int percent);
QString tiltAngleText(int8_t degrees, int firmwareMajorVersion); // AC10 page
QString lteModemState(uint8_t code);
QString oneWireTemperature(int16_t tenths);
QString dlxCoordinate(uint32_t millionths); // "N/A" when the tracker has no fix
QString coordinate(uint32_t millionths);
QString dlxDeviceState(uint8_t code);
QString powerSource(uint8_t code);
QString enabledText(uint8_t enabled);
QString movementText(uint8_t moving);
QString loRaWANClass(uint8_t classCode);
QString volts(double volts);
QString verticalAngle(uint16_t tenths);
QString gx4Readings(uint64_t count, uint32_t startHundredths);

struct GasMeterReading
{
    QString diameter; // empty when the diameter code is unknown: the label keeps its text
    QString waterCount;
};
GasMeterReading gasMeterReading(uint64_t count, uint8_t diameterCode);

// QR text of the product label printed after a passed self test.
QString selfTestLabelText(const QByteArray& devEui, const QByteArray& appEui,
                          const QByteArray& appKey);

} // namespace StateTexts
