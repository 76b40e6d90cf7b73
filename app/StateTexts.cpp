#include "app/StateTexts.h"

#include "app/AppLog.h"

#include <QDateTime>
#include <QLocale>

namespace {

// 21.5 rather than 21.500000, 20 rather than 20.0, 55.751244 in full.
QString shortestDecimal(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QString StateTexts::hexAddress(uint32_t value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QString StateTexts::hexBytes(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString StateTexts::deviceTime(uint32_t secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC)
        .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString StateTexts::firmwareText(const QByteArray& raw)
{
    const int end = raw.indexOf('\0');
    return QString::fromUtf8(end < 0 ? raw : raw.left(end));
}

int StateTexts::firmwareMajor(const QString& firmware)
{
    const QString version = firmware.mid(firmware.lastIndexOf(QLatin1Char(' ')) + 1);
    qCDebug(appLog) << "Firmware ver: " << version;
    const int point = version.indexOf(QLatin1Char('.'));
    if (point < 0)
        return -1;
    // Devices write their version as "v2.1.3" as often as "2.1.3".
    QString major = version.left(point);
    if (major.startsWith(QLatin1Char('v'), Qt::CaseInsensitive))
        major.remove(0, 1);
    return major.toInt(); // 0 when not a number
}

QString StateTexts::joinStatus(uint8_t joinState)
{
    return joinState == 1 ? tr("Joined") : tr("Unjoined");
}

int StateTexts::signalBars(uint8_t margin)
{
    if (margin == 0)
        return 0;
    if (margin >= 25)
        return 5;
    return (margin - 1) / 6 + 1;
}

QString StateTexts::signalPicturePath(int bars)
{
    return QStringLiteral(":/icons/sig_%1.png").arg(bars);
}

QString StateTexts::temperatureText(int8_t celsius)
{
    constexpr int8_t BrokenSensor = -100;
    if (celsius == BrokenSensor)
        return tr("Sensor breakage");
    return QString::number(celsius) + QStringLiteral("°C");
}

QString StateTexts::hallSensorText(uint8_t closed)
{
    return closed == 1 ? tr("Closed") : tr("Opened");
}

QString StateTexts::updateFirmwareText()
{
    return tr("Please, update device firmware");
}

QString StateTexts::degreesText(int degrees)
{
    return QString::number(degrees) + QStringLiteral("°");
}

QString StateTexts::percentText(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

QString StateTexts::tiltAngleText(int8_t degrees, int firmwareMajorVersion)
{
    if (firmwareMajorVersion == 0)
        return updateFirmwareText();
    return degreesText(degrees);
}

QString StateTexts::lteModemState(uint8_t code)
{
    switch (code) {
    case 1:
        return tr("Sleep");
    case 2:
        return tr("No coverage");
    case 3:
        return tr("Searching");
    case 4:
        return tr("Registered LTE Cat M1");
    case 5:
        return tr("Registered LTE Cat NB1");
    case 6:
        return tr("Registered GSM 2G");
    default:
        return tr("Unknown");
    }
}

QString StateTexts::oneWireTemperature(int16_t tenths)
{
    return shortestDecimal(tenths / 10.0);
}

QString StateTexts::dlxCoordinate(uint32_t millionths)
{
    constexpr uint32_t NoFix = 0xFFFFFFFF;
    if (millionths == NoFix)
        return tr("N/A");
    return coordinate(millionths);
}

QString StateTexts::coordinate(uint32_t millionths)
{
    return shortestDecimal(millionths / 1000000.0);
}

QString StateTexts::dlxDeviceState(uint8_t code)
{
    switch (code) {
    case 0:
        return tr("Autonomous");
    case 1:
        return tr("Common");
    case 2:
        return tr("Guard");
    default:
        return tr("N/A");
    }
}

QString StateTexts::powerSource(uint8_t code)
{
    switch (code) {
    case 1:
        return tr("Battery power");
    case 2:
        return tr("External power");
    default:
        return tr("N/A");
    }
}

QString StateTexts::enabledText(uint8_t enabled)
{
    return enabled == 0 ? tr("Disabled") : tr("Enabled");
}

QString StateTexts::movementText(uint8_t moving)
{
    return moving == 0 ? tr("Stop") : tr("Movement");
}

QString StateTexts::loRaWANClass(uint8_t classCode)
{
    return classCode == 1 ? tr("CLASS C") : tr("CLASS A");
}

QString StateTexts::volts(double value)
{
    return QString::number(value, 'f', 2);
}

QString StateTexts::verticalAngle(uint16_t tenths)
{
    return QString::number(tenths / 10.0, 'f', 2);
}

QString StateTexts::gx4Readings(uint64_t count, uint32_t startHundredths)
{
    return shortestDecimal(static_cast<double>(count + startHundredths) / 100.0);
}

StateTexts::GasMeterReading StateTexts::gasMeterReading(uint64_t count, uint8_t diameterCode)
{
    GasMeterReading reading;
    double litres = 0;
    if (diameterCode == 0) {
        reading.diameter = tr("15mm");
        litres = static_cast<double>(count) * 0.25;
    } else if (diameterCode == 1) {
        reading.diameter = tr("20mm");
        litres = static_cast<double>(count) * 0.5;
    }
    // The meter's own arithmetic is single precision; match its rounding.
    const float rounded = static_cast<float>(litres);
    reading.waterCount = QString::number(rounded / 10000.0, 'f', 4);
    return reading;
}

QString StateTexts::selfTestLabelText(const QByteArray& devEui, const QByteArray& appEui,
                                      const QByteArray& appKey)
{
    return QStringLiteral("DevEUI=%1\nAppEUI=%2\nAppKey=%3\n")
        .arg(hexBytes(devEui), hexBytes(appEui), hexBytes(appKey));
}
