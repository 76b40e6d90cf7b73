#include "tests/app/StateTextsTest.h"

#include "app/SelfTestPrintGate.h"
#include "app/StateTexts.h"

#include <QtTest>

// The texts are checked untranslated: no translator is installed here.

void StateTextsTest::signalBars_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("bars");
    QTest::newRow("no margin, empty bars") << 0 << 0;
    QTest::newRow("1 dB, one bar") << 1 << 1;
    QTest::newRow("6 dB, last of one bar") << 6 << 1;
    QTest::newRow("7 dB, two bars") << 7 << 2;
    QTest::newRow("24 dB, four bars") << 24 << 4;
    QTest::newRow("25 dB, full") << 25 << 5;
    QTest::newRow("255 dB, full") << 255 << 5;
}

void StateTextsTest::signalBars()
{
    QFETCH(int, margin);
    QFETCH(int, bars);
    QCOMPARE(StateTexts::signalBars(static_cast<uint8_t>(margin)), bars);
}

void StateTextsTest::texts_data()
{
    using S = StateTexts;
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");

    QTest::newRow("broken temperature sensor") << S::temperatureText(-100) << "Sensor breakage";
    QTest::newRow("lowest real temperature") << S::temperatureText(-99) << "-99°C";
    QTest::newRow("battery") << S::percentText(87) << "87%";
    QTest::newRow("device address keeps leading zeros") << S::hexAddress(0x00AB12CD) << "00AB12CD";
    QTest::newRow("device address, all digits") << S::hexAddress(0xFFFFFFFF) << "FFFFFFFF";
    QTest::newRow("EUI in storage order")
        << S::hexBytes(QByteArray::fromHex("0011a2b3c4d5e6f7")) << "0011A2B3C4D5E6F7";
    QTest::newRow("clock at the epoch") << S::deviceTime(0) << "01.01.1970 00:00:00";
    QTest::newRow("clock in UTC") << S::deviceTime(1700000000) << "14.11.2023 22:13:20";
    QTest::newRow("firmware text ends at NUL")
        << S::firmwareText(QByteArray("PK-20 v2.1\0garbage", 18)) << "PK-20 v2.1";
    QTest::newRow("firmware text filling its field")
        << S::firmwareText(QByteArray(20, 'a')) << QString(20, QLatin1Char('a'));
    QTest::newRow("joined") << S::joinStatus(1) << "Joined";
    QTest::newRow("unjoined") << S::joinStatus(2) << "Unjoined";
    QTest::newRow("gas meter, 15 mm") << S::gasMeterReading(40000, 0).waterCount << "1.0000";
    QTest::newRow("gas meter diameter 15 mm") << S::gasMeterReading(40000, 0).diameter << "15mm";
    QTest::newRow("gas meter, 20 mm") << S::gasMeterReading(40000, 1).waterCount << "2.0000";
    QTest::newRow("gas meter diameter 20 mm") << S::gasMeterReading(40000, 1).diameter << "20mm";
    QTest::newRow("gas meter, unknown diameter counts nothing")
        << S::gasMeterReading(40000, 7).waterCount << "0.0000";
    QTest::newRow("gas meter, unknown diameter keeps the label")
        << S::gasMeterReading(40000, 7).diameter << QString();
    QTest::newRow("DLX-1 latitude without fix") << S::dlxCoordinate(0xFFFFFFFF) << "N/A";
    QTest::newRow("DLX-1 latitude") << S::dlxCoordinate(55751244) << "55.751244";
    QTest::newRow("LX-9 has no N/A case") << S::coordinate(0xFFFFFFFF) << "4294.967295";
    QTest::newRow("1-Wire 21.5") << S::oneWireTemperature(215) << "21.5";
    QTest::newRow("1-Wire -0.5") << S::oneWireTemperature(-5) << "-0.5";
    QTest::newRow("1-Wire 20") << S::oneWireTemperature(200) << "20";
    QTest::newRow("LTE registered NB1") << S::lteModemState(5) << "Registered LTE Cat NB1";
    QTest::newRow("LTE unknown code") << S::lteModemState(0) << "Unknown";
    QTest::newRow("AC10 on old firmware")
        << S::tiltAngleText(12, 0) << "Please, update device firmware";
    QTest::newRow("AC10 tilt") << S::tiltAngleText(-12, 2) << "-12°";
    QTest::newRow("DLX-1 state guard") << S::dlxDeviceState(2) << "Guard";
    QTest::newRow("DLX-1 state unknown") << S::dlxDeviceState(3) << "N/A";
    QTest::newRow("external power") << S::powerSource(2) << "External power";
    QTest::newRow("ADC volts, two decimals") << S::volts(3300 / 1000.0) << "3.30";
    QTest::newRow("vertical angle, two decimals") << S::verticalAngle(125) << "12.50";
    QTest::newRow("GX-4 readings with start value") << S::gx4Readings(1234, 100) << "13.34";
    QTest::newRow("class C") << S::loRaWANClass(1) << "CLASS C";
    QTest::newRow("class A") << S::loRaWANClass(0) << "CLASS A";
    QTest::newRow("self-test label QR text")
        << S::selfTestLabelText(QByteArray::fromHex("0102030405060708"),
                                QByteArray::fromHex("a1a2a3a4a5a6a7a8"), QByteArray(16, '\xff'))
        << "DevEUI=0102030405060708\nAppEUI=A1A2A3A4A5A6A7A8\nAppKey=" +
               QString(32, QLatin1Char('F')) + "\n";
}

void StateTextsTest::texts()
{
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QCOMPARE(shown, expected);
}

void StateTextsTest::firmwareMajor_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("major");
    QTest::newRow("model and version") << "PK-20 v2.1.3" << 2;
    QTest::newRow("bare version") << "1.0" << 1;
    QTest::newRow("no point") << "beta" << -1;
    QTest::newRow("fw v2.9") << "fw v2.9" << 2;
    QTest::newRow("fw v3.1") << "fw v3.1" << 3;
    QTest::newRow("letters before the point") << "fw vx.1" << 0;
    QTest::newRow("capital V") << "V10.2" << 10;
    QTest::newRow("empty") << "" << -1;
}

void StateTextsTest::firmwareMajor()
{
    QFETCH(QString, firmware);
    QFETCH(int, major);
    QCOMPARE(StateTexts::firmwareMajor(firmware), major);
}

void StateTextsTest::selfTestPrint_data()
{
    QTest::addColumn<QByteArray>("states");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QByteArray>("prints"); // '1' where a label is printed

    QTest::newRow("passed without a running test prints nothing")
        << QByteArray("\x02\x02") << 1 << QByteArray("00");
    QTest::newRow("running then passed prints once")
        << QByteArray("\x01\x01\x02\x02") << 1 << QByteArray("0010");
    QTest::newRow("failed disarms") << QByteArray("\x01\x03\x02") << 1 << QByteArray("000");
    QTest::newRow("other states keep the arming")
        << QByteArray::fromHex("01000702") << 29 << QByteArray("0001");
    QTest::newRow("gas-meter sensor never prints")
        << QByteArray("\x01\x02") << 16 << QByteArray("00");
    QTest::newRow("a new run prints again")
        << QByteArray("\x01\x02\x01\x02") << 2 << QByteArray("0101");
}

void StateTextsTest::selfTestPrint()
{
    QFETCH(QByteArray, states);
    QFETCH(int, deviceType);
    QFETCH(QByteArray, prints);

    SelfTestPrintGate gate;
    QByteArray printed;
    for (const char state : states)
        printed +=
            gate.Update(static_cast<uint8_t>(state), static_cast<uint8_t>(deviceType)) ? '1' : '0';
    QCOMPARE(printed, prints);
}
