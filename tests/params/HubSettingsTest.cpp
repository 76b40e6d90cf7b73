#include "tests/params/HubSettingsTest.h"

#include "params/core/HubSettings.h"
#include "params/core/ModbusPageLists.h"

#include <QtTest>

Q_DECLARE_METATYPE(ModbusPageLists::List)

void HubSettingsTest::bandNames()
{
    QStringList names;
    for (const char* name : HubSettings::BandNames)
        names.append(QString::fromLatin1(name));
    QCOMPARE(names, (QStringList{"Band 1", "Band 3", "Band 5", "Band 8", "Band 20", "Band 28"}));
    // The factory mask allows bands 3, 8 and 20.
    QVector<bool> allowed;
    for (int band = 0; band < 6; ++band)
        allowed.append(HubSettings::bandAllowed(26, band));
    QCOMPARE(allowed, (QVector<bool>{false, true, false, true, true, false}));
}

void HubSettingsTest::bandMask_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QVector<bool>>("checked");
    QTest::addColumn<int>("mask");

    QTest::newRow("all six") << 0x00 << QVector<bool>(6, true) << 0x3F;
    QTest::newRow("band 1 unchecked")
        << 0x3F << QVector<bool>{false, true, true, true, true, true} << 0x3E;
    QTest::newRow("none") << 0x3F << QVector<bool>(6, false) << 0x00;
    QTest::newRow("bits above the offered bands are kept")
        << 0xC1 << QVector<bool>{false, true, false, false, false, false} << 0xC2;
}

void HubSettingsTest::bandMask()
{
    QFETCH(int, stored);
    QFETCH(QVector<bool>, checked);
    QFETCH(int, mask);
    QCOMPARE(int(HubSettings::bandMask(uint8_t(stored), checked)), mask);
}

void HubSettingsTest::textShown_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("up to the first zero") << QByteArray("abc\0def", 7) << "abc";
    QTest::newRow("no zero at all") << QByteArray("1234567") << "1234567";
    QTest::newRow("empty") << QByteArray(16, '\0') << "";
    QTest::newRow("UTF-8") << QByteArray("\xD0\xB8\0", 3) << QString::fromUtf8("и");
}

void HubSettingsTest::textShown()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QCOMPARE(TextParameter::shown(stored), shown);
}

void HubSettingsTest::textStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("terminated");
    QTest::addColumn<QByteArray>("stored");

    const QString name29(29, QLatin1Char('n'));
    QTest::newRow("client name of 29") << name29 << 30 << true << name29.toLatin1() + '\0';
    QTest::newRow("client name of 30 leaves it empty")
        << QString(30, QLatin1Char('n')) << 30 << true << QByteArray(30, '\0');
    QTest::newRow("port of 6 digits") << "123456" << 7 << true << QByteArray("123456\0", 7);
    QTest::newRow("port of 7 digits leaves it empty")
        << "1234567" << 7 << true << QByteArray(7, '\0');
    QTest::newRow("short text zero-padded") << "ab" << 4 << true << QByteArray("ab\0\0", 4);
    QTest::newRow("UTF-8 bytes count")
        << QString::fromUtf8("ииии") << 8 << true << QByteArray(8, '\0');
    // The PK-28's text addresses may fill all 32 bytes.
    const QString address32(32, QLatin1Char('7'));
    QTest::newRow("address of 32") << address32 << 32 << false << address32.toLatin1();
    QTest::newRow("address of 33 leaves it empty")
        << QString(33, QLatin1Char('7')) << 32 << false << QByteArray(32, '\0');
}

void HubSettingsTest::textStored()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(bool, terminated);
    QFETCH(QByteArray, stored);
    QCOMPARE(terminated ? TextParameter::storedTerminated(text, size)
                        : TextParameter::stored(text, size, size),
             stored);
}

void HubSettingsTest::lists_data()
{
    using namespace ModbusPageLists;
    QTest::addColumn<List>("list");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVector<int>>("data");

    QTest::newRow("serial speed") << SerialSpeed << QStringList{"300",   "600",   "1200",  "2400",
                                                                "4800",  "9600",  "14400", "19200",
                                                                "38400", "57600", "115200"}
                                  << QVector<int>{8, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("Modbus speed") << ModbusSpeed << QStringList{"4800",  "9600",  "14400", "19200",
                                                                "38400", "57600", "115200"}
                                  << QVector<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("data bits") << DataBits << QStringList{"7 bit", "8 bit"} << QVector<int>{1, 2};
    QTest::newRow("stop bits") << StopBits << QStringList{"1 stop bit", "2 stop bit"}
                               << QVector<int>{1, 2};
    QTest::newRow("parity") << Parity << QStringList{"none", "even", "odd"}
                            << QVector<int>{1, 2, 3};
    QTest::newRow("answer time-out")
        << AnswerTimeout << QStringList{"100ms", "500ms", "1000ms", "3000ms", "5000ms", "10000ms"}
        << QVector<int>{100, 500, 1000, 3000, 5000, 10000};
    QTest::newRow("meter type") << MeterType
                                << QStringList{"---------", "Mercury 20X",
                                               QString::fromUtf8("Energomera СЕ102M")}
                                << QVector<int>{0, 1, 2};
    QTest::newRow("wireless technology")
        << WirelessTechnology << QStringList{"LoRaWAN", "LTE"} << QVector<int>{1, 2};
    QTest::newRow("cellular network mode")
        << CellularNetworkMode << QStringList{"AUTO", "GSM 2G", "LTE CAT M1/NB1"}
        << QVector<int>{0, 1, 3};
    QTest::newRow("IP protocol") << IpProtocol << QStringList{"IPv4", "IPv6"} << QVector<int>{1, 2};
    QTest::newRow("sensor interface")
        << SensorInterface << QStringList{"1-Wire", "ModBus"} << QVector<int>{0, 1};
    QTest::newRow("connected sensor")
        << ConnectedSensor << QStringList{"None", QString::fromUtf8("СДВ \"НПК ВИП\"")}
        << QVector<int>{1, 2};
}

void HubSettingsTest::lists()
{
    QFETCH(ModbusPageLists::List, list);
    QFETCH(QStringList, texts);
    QFETCH(QVector<int>, data);
    QStringList listTexts;
    QVector<int> listData;
    for (const ModbusPageLists::Item& item : list) {
        listTexts.append(QString::fromUtf8(item.text));
        listData.append(item.data);
    }
    QCOMPARE(listTexts, texts);
    QCOMPARE(listData, data);
}
