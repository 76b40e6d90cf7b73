#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cstdint>

// How the device's state values read on screen. Pure functions of the stored
// values, so the state panel stays a thin writer of these texts. They are the
// main window's texts and are translated in its context.
class StateTexts
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // Hexadecimal, upper case, at least eight digits (device addresses).
    static QString hexAddress(uint32_t value);
    // Stored bytes in storage order, two upper-case digits a byte (EUIs and keys).
    static QString hexBytes(const QByteArray& bytes);
    // Device clock, seconds since 1970-01-01 UTC.
    static QString deviceTime(uint32_t secondsSinceEpoch);
    // Firmware text: the bytes up to the first NUL, UTF-8.
    static QString firmwareText(const QByteArray& raw);
    // Number before the first point of the text's last blank-separated word, a
    // leading "v" allowed; 0 when that is not a number, -1 when the word has no point.
    static int firmwareMajor(const QString& firmware);

    static QString joinStatus(uint8_t joinState);
    // 0 (empty bars) to 5 (all bars) from the link check's demodulation margin in dB.
    static int signalBars(uint8_t margin);
    static QString signalPicturePath(int bars);
    static QString temperatureText(int8_t celsius);
    static QString hallSensorText(uint8_t closed);
    // What a reading shows when the device's firmware is too old to report it.
    static QString updateFirmwareText();
    static QString degreesText(int degrees);
    static QString percentText(int percent);
    static QString tiltAngleText(int8_t degrees, int firmwareMajorVersion); // AC10 page
    static QString lteModemState(uint8_t code);
    static QString oneWireTemperature(int16_t tenths);
    static QString dlxCoordinate(uint32_t millionths); // "N/A" when the tracker has no fix
    static QString coordinate(uint32_t millionths);
    static QString dlxDeviceState(uint8_t code);
    static QString powerSource(uint8_t code);
    static QString enabledText(uint8_t enabled);
    static QString movementText(uint8_t moving);
    static QString loRaWANClass(uint8_t classCode);
    static QString volts(double value);
    static QString verticalAngle(uint16_t tenths);
    static QString gx4Readings(uint64_t count, uint32_t startHundredths);

    struct GasMeterReading
    {
        QString diameter; // empty when the diameter code is unknown: the label keeps its text
        QString waterCount;
    };
    static GasMeterReading gasMeterReading(uint64_t count, uint8_t diameterCode);

    // QR text of the product label printed after a passed self test.
    static QString selfTestLabelText(const QByteArray& devEui, const QByteArray& appEui,
                                     const QByteArray& appKey);
};
