#include "tests/params/SettingsListsTest.h"

#include "params/core/DeviceCatalogue.h"
#include "params/core/DeviceValues.h"
#include "params/core/ModelTable.h"
#include "params/core/SettingsChecks.h"
#include "params/core/StoredParameter.h"
#include "params/core/ValueLists.h"

#include <QtTest>

namespace {

// "text=data|text=data|..."
QString describe(const ValueList& items)
{
    QStringList parts;
    for (const ValueItem& item : items)
        parts.append(QStringLiteral("%1=%2").arg(item.text).arg(item.data));
    return parts.join(QLatin1Char('|'));
}

// A setting where the page of a model shows it; model 0 for the pages every model shares.
struct SettingOnPage
{
    int model;
    int id;
};

QString listOf(const SettingOnPage& setting, int firmwareMajor = 2)
{
    const std::optional<BoxList> list =
        ValueLists::settingList(uint16_t(setting.id), uint8_t(setting.model), firmwareMajor);
    return list ? describe(list->items) : QStringLiteral("<none>");
}

const QString Periods = "5 minutes=5|15 minutes=6|30 minutes=7|1 hour=1|6 hours=2|12 hours=3|"
                        "24 hours=4";
const QString Hours = "1 hour=1|6 hours=2|12 hours=3|24 hours=4";
const QString Update = "Please, update device firmware=0";
const QString Unsupported = "This option is no longer supported=0";
const QString Guard = "short=1|open=2|short and open=3";
const QString Seconds = "1 sec=1|2 sec=2|3 sec=3|4 sec=4|5 sec=5|10 sec=10|15 sec=15|30 sec=30|"
                        "60 sec=60";

QString numbers(int first, int last)
{
    return describe(ValueLists::numbers(first, last));
}

void storeHex(DeviceValues& device, uint16_t id, const char* hex)
{
    QVERIFY(StoredParameter::store(device, id, QByteArray::fromHex(hex)));
}

} // namespace

Q_DECLARE_METATYPE(SettingOnPage)

void SettingsListsTest::fixedLists_data()
{
    QTest::addColumn<SettingOnPage>("setting");
    QTest::addColumn<QString>("items");

    QTest::newRow("activation") << SettingOnPage{0, 3} << "OTAA=1|ABP=2";
    QTest::newRow("confirmation") << SettingOnPage{0, 4} << "Confirmed=1|Unconfirmed=2";
    QTest::newRow("ADR") << SettingOnPage{0, 5} << "Enabled=1|Disabled=2";
    QTest::newRow("TX power") << SettingOnPage{0, 9}
                              << "2 dBm=5|5 dBm=4|8 dBm=3|11 dBm=2|14 dBm=1|20 dBm=0";
    QTest::newRow("datarate") << SettingOnPage{0, 10}
                              << "DR0 SF12 BW125=0|DR1 SF11 BW125=1|DR2 SF10 BW125=2|"
                                 "DR3 SF9 BW125=3|DR4 SF8 BW125=4|DR5 SF7 BW125=5";
    QTest::newRow("input mode") << SettingOnPage{PK24, 14} << "Pulse=1|Guard=2";
    QTest::newRow("guard trigger") << SettingOnPage{PK40, 41} << Guard;
    QTest::newRow("GX-4 guard trigger") << SettingOnPage{GX4, 39} << Guard;
    QTest::newRow("PK-24 output")
        << SettingOnPage{PK24, 18}
        << "Managed by LoRaWAN network=1|Managed by input 1=2|Managed by input 2=3|"
           "Managed by input 3=4|Managed by input 4=5";
    QTest::newRow("line speed") << SettingOnPage{MR62, 32}
                                << "300=1|600=2|1200=3|2400=4|4800=5|9600=6|14400=7|19200=8|"
                                   "38400=9|57600=10|115200=11";
    QTest::newRow("answer time-out")
        << SettingOnPage{MR61, 21} << "100ms=100|500ms=500|1000ms=1000|3000ms=3000|5000ms=5000";
    QTest::newRow("MR-61 heat meters")
        << SettingOnPage{MR61, 33}
        << "---------=0|Heat meter Teplouchet-1=1|Heat meter Berill STE 21.20=2|"
           "Heat meter Danfoss sonometer 500=3|Heat meter Teplovodomer ELF-M=4|"
           "Heat meter WESER=5|Heat meter Kamstrup MULTICAL 801=6|"
           "Heat meter Kamstrup MULTICAL 402=7|Heat meter Landis Gyr=8|"
           "Heat meter Sharky 775=9|Heat meter Pulsar=10";
    QTest::newRow("MR-62 heat meters")
        << SettingOnPage{MR62, 33}
        << "---------=0|Heat meter Teplouchet-1=1|Heat meter Berill STE 21.20=2|"
           "Heat meter Danfoss sonometer 500=3|Teplovodomer ELF-M=4|WESER=5|"
           "Heat meter Kamstrup MULTICAL 801=6|Heat meter Kamstrup MULTICAL 402=7|"
           "Heat meter Pulsar=10";
    QTest::newRow("out of threshold period") << SettingOnPage{HT10, 78} << Periods;
    QTest::newRow("AC-10 alarm") << SettingOnPage{AC10, 43} << Seconds;
    QTest::newRow("AC-10 sensitivity") << SettingOnPage{AC10, 44} << "low=1|mid=2|high=3";
    QTest::newRow("IR-10 alarm") << SettingOnPage{IR10, 43}
                                 << "1 min=1|2 min=2|3 min=3|4 min=4|5 min=5|10 min=10|"
                                    "15 min=15|30 min=30|60 min=60";
    QTest::newRow("HT-10 Hall mode")
        << SettingOnPage{HT10, 39} << "On close=1|On open=2|On open and close=3|Disable=4";
    QTest::newRow("HT-10 move mode")
        << SettingOnPage{HT10, 44} << "Low=1|Medium=2|High=3|Disable=4";
    QTest::newRow("HT-10 temperature") << SettingOnPage{HT10, 81} << numbers(-40, 85);
    QTest::newRow("HT-10 humidity, 101 items") << SettingOnPage{HT10, 88} << numbers(0, 100);
    QTest::newRow("MU-10 humidity, 81 items") << SettingOnPage{MU10, 89} << numbers(0, 80);
    QTest::newRow("MU-10 noise") << SettingOnPage{MU10, 115} << numbers(40, 110);
    QTest::newRow("MU-10 sensors period") << SettingOnPage{MU10, 125} << Periods;
    QTest::newRow("GX-4 decimals") << SettingOnPage{GX4, 70} << "2=2|3=3";
    QTest::newRow("LX-9 moving collection") << SettingOnPage{LX9, 62} << Periods + "|1 minute=8";
    QTest::newRow("LX-9 moving transmission") << SettingOnPage{LX9, 63} << Periods;
    QTest::newRow("DLX-1 alarm angle, 90 items") << SettingOnPage{DLX1, 97} << numbers(1, 90);
    QTest::newRow("DLX-1 guard period") << SettingOnPage{DLX1, 96} << Periods;
    QTest::newRow("plan list comes from the mask") << SettingOnPage{0, 1} << "<none>";
    QTest::newRow("no settings box") << SettingOnPage{PK20, 57} << "<none>";
}

void SettingsListsTest::fixedLists()
{
    QFETCH(SettingOnPage, setting);
    QFETCH(QString, items);
    for (int firmwareMajor : {-1, 0, 2})
        QCOMPARE(listOf(setting, firmwareMajor), items);
}

void SettingsListsTest::countedLists()
{
    QStringList seconds = {"1 second=1"};
    QStringList times = {"1 time=1"};
    for (int n = 2; n <= 15; ++n) {
        seconds.append(QStringLiteral("%1 seconds=%1").arg(n));
        times.append(QStringLiteral("%1 times=%1").arg(n));
    }
    QCOMPARE(listOf(SettingOnPage{0, 6}), seconds.join('|'));
    QCOMPARE(listOf(SettingOnPage{0, 7}), seconds.join('|'));
    QCOMPARE(listOf(SettingOnPage{0, 8}), times.join('|'));
}

void SettingsListsTest::frequencyPlans_data()
{
    QTest::addColumn<uint>("mask");
    QTest::addColumn<QString>("plans");

    QTest::newRow("AU915 bit offers both halves") << 0x0008u << "AU915 CH 0-7=4|AU915 CH 8-15=5";
    QTest::newRow("fixed order") << 0x0407u << "RU868=2|EU868=1|KZ865=12|Custom=3";
    QTest::newRow("every plan") << 0xFFFFFFFFu
                                << "RU868=2|EU868=1|AS923=6|AU915 CH 0-7=4|AU915 CH 8-15=5|"
                                   "IN865=8|KR920=7|US915=10|US915-Hibryd=11|KZ865=12|Custom=3";
    QTest::newRow("unused bit 7 and high bits") << 0xFFFFF380u << "US915=10|US915-Hibryd=11";
    QTest::newRow("none") << 0u << "";
}

void SettingsListsTest::frequencyPlans()
{
    QFETCH(uint, mask);
    QFETCH(QString, plans);
    QCOMPARE(describe(ValueLists::frequencyPlans(mask)), plans);
}

void SettingsListsTest::timeZones()
{
    const ValueList zones = ValueLists::timeZones();
    QCOMPARE(zones.size(), 39);
    QCOMPARE(zones.first(), (ValueItem{"UTC-12:00", -720}));
    QCOMPARE(zones.last(), (ValueItem{"UTC+14:00", 840}));
    QVERIFY(zones.contains(ValueItem{"UTC+05:45", 345}));
    QVERIFY(zones.contains(ValueItem{"UTC-09:30", -570}));
    QVERIFY(zones.contains(ValueItem{"UTC+00:00", 0}));
    for (int i = 1; i < zones.size(); ++i)
        QVERIFY(zones[i - 1].data < zones[i].data);
}

void SettingsListsTest::periodSettings_data()
{
    QTest::addColumn<SettingOnPage>("setting");
    QTest::addColumn<QString>("items");

    // The time zone, transmission and collection periods have their lists by
    // their ids on every model's page.
    QTest::newRow("time zone") << SettingOnPage{PK20, 55} << describe(ValueLists::timeZones());
    QTest::newRow("transmission") << SettingOnPage{MR61, 16} << Periods;
    QTest::newRow("collection") << SettingOnPage{MU10, 49} << Periods;
    QTest::newRow("hub transmission") << SettingOnPage{HB6, 16} << Periods;
    QTest::newRow("DLX-1 transmission") << SettingOnPage{DLX1, 16} << Periods;
    QTest::newRow("other setting") << SettingOnPage{PK20, 12} << "Pulse=1|Guard=2";
    // The out-of-range period is a collection period only where it is one.
    QTest::newRow("out-of-range period of the MU-10") << SettingOnPage{MU10, 78} << "<none>";
}

void SettingsListsTest::periodSettings()
{
    QFETCH(SettingOnPage, setting);
    QFETCH(QString, items);
    QCOMPARE(listOf(setting), items);
}

void SettingsListsTest::firmwareVariants_data()
{
    QTest::addColumn<SettingOnPage>("setting");
    QTest::addColumn<int>("firmwareMajor");
    QTest::addColumn<QString>("items");
    QTest::addColumn<bool>("enabled");

    const QString zones = describe(ValueLists::timeZones());
    QTest::newRow("TK-50 time zone, old firmware")
        << SettingOnPage{TK50, 55} << 0 << Update << false;
    QTest::newRow("TK-50 time zone") << SettingOnPage{TK50, 55} << 1 << zones << true;
    QTest::newRow("TK-50 time zone, firmware unknown")
        << SettingOnPage{TK50, 55} << -1 << zones << true;
    QTest::newRow("IR-10 time zone, old firmware")
        << SettingOnPage{IR10, 55} << 0 << Update << false;
    QTest::newRow("PK-20 time zone, old firmware") << SettingOnPage{PK20, 55} << 0 << zones << true;
    QTest::newRow("GX-4 transmission") << SettingOnPage{GX4, 16} << 2 << Hours << true;
    QTest::newRow("gas meter transmission") << SettingOnPage{GZE1, 16} << 2 << Hours << true;
    QTest::newRow("gas meter collection") << SettingOnPage{GZE1, 49} << 2 << Hours << true;
    QTest::newRow("PK-28 transmission, old firmware")
        << SettingOnPage{PK28_232, 16} << 0 << Hours << true;
    QTest::newRow("PK-28 transmission") << SettingOnPage{PK28_232, 16} << 1 << Periods << true;
    QTest::newRow("PK-28 collection, old firmware")
        << SettingOnPage{PK28_232, 49} << 0 << Update << false;
    QTest::newRow("SM-10 transmission, old firmware")
        << SettingOnPage{SM10, 16} << 0 << Hours << true;
    QTest::newRow("PK-20 transmission, old firmware")
        << SettingOnPage{PK20, 16} << 0 << Periods << true;
    QTest::newRow("PK-20 collection, old firmware")
        << SettingOnPage{PK20, 49} << 0 << Periods << true;
    QTest::newRow("PK-40 sensor, old firmware")
        << SettingOnPage{PK40, 42} << 0
        << "1% temperature sensor=1|5% temperature sensor=2|B3950 temperature sensor=3" << true;
    QTest::newRow("PK-40 sensor") << SettingOnPage{PK40, 42} << 1 << Unsupported << false;
    QTest::newRow("TK-50 limits, old firmware") << SettingOnPage{TK50, 80} << 0 << Update << false;
    QTest::newRow("TK-50 limits") << SettingOnPage{TK50, 81} << 3 << numbers(-55, 100) << true;
    QTest::newRow("TK-50 out-of-range period, old firmware")
        << SettingOnPage{TK50, 78} << 0 << Update << false;
    QTest::newRow("TK-50 out-of-range period") << SettingOnPage{TK50, 78} << 1 << Periods << true;
    QTest::newRow("TK-60 out-of-range period, old firmware")
        << SettingOnPage{TK60, 78} << 0 << Update << false;
    QTest::newRow("TK-60 out-of-range period, firmware unknown")
        << SettingOnPage{TK60, 78} << -1 << Periods << true;
    QTest::newRow("DW-10 first guard, old firmware")
        << SettingOnPage{DW10, 38} << 0 << "closing=1|opening=2|closing and opening=3" << true;
    QTest::newRow("DW-10 second guard, old firmware")
        << SettingOnPage{DW10, 39} << 0 << Update << false;
    QTest::newRow("DW-10 second guard")
        << SettingOnPage{DW10, 39} << 1 << "closing=1|opening=2|closing and opening=3|disabled=4"
        << true;
    QTest::newRow("DW-10 alarm, old firmware") << SettingOnPage{DW10, 43} << 0 << Seconds << true;
    QTest::newRow("DW-10 alarm") << SettingOnPage{DW10, 43} << 1 << Unsupported << false;
}

void SettingsListsTest::firmwareVariants()
{
    QFETCH(SettingOnPage, setting);
    QFETCH(int, firmwareMajor);
    QFETCH(QString, items);
    QFETCH(bool, enabled);
    const std::optional<BoxList> list =
        ValueLists::settingList(uint16_t(setting.id), uint8_t(setting.model), firmwareMajor);
    QVERIFY(list.has_value());
    QCOMPARE(describe(list->items), items);
    QCOMPARE(list->enabled, enabled);
}

void SettingsListsTest::numberEncoding_data()
{
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qlonglong>("decoded");

    QTest::newRow("time zone -570") << -570LL << 2 << true << QByteArray("c6fd") << -570LL;
    QTest::newRow("time zone 345") << 345LL << 2 << true << QByteArray("5901") << 345LL;
    QTest::newRow("signed byte -55") << -55LL << 1 << true << QByteArray("c9") << -55LL;
    QTest::newRow("32 bits") << 4294967295LL << 4 << false << QByteArray("ffffffff")
                             << 4294967295LL;
    QTest::newRow("too large clamps") << 70000LL << 2 << false << QByteArray("ffff") << 65535LL;
    QTest::newRow("negative unsigned clamps") << -1LL << 1 << false << QByteArray("00") << 0LL;
    QTest::newRow("signed too small clamps") << -200LL << 1 << true << QByteArray("80") << -128LL;
}

void SettingsListsTest::numberEncoding()
{
    QFETCH(qlonglong, value);
    QFETCH(int, size);
    QFETCH(bool, isSigned);
    QFETCH(QByteArray, bytes);
    QFETCH(qlonglong, decoded);
    const QByteArray encoded = StoredParameter::encode(value, size, isSigned);
    QCOMPARE(encoded.toHex(), bytes);
    QCOMPARE(qlonglong(StoredParameter::decode(encoded, isSigned)), decoded);
}

void SettingsListsTest::limits_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("firmwareMajor");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<bool>("ordered");

    const QByteArray mu10 = "80:f6 81:1e 88:14 89:3c 115:32 116:64 117:6400 118:e803 119:9001 "
                            "120:b80b";
    QTest::newRow("TK-60 ordered") << 9 << 1 << QByteArray("85:c800 86:d007") << true;
    QTest::newRow("TK-60 equal") << 9 << 1 << QByteArray("85:d007 86:d007") << false;
    QTest::newRow("TK-60 above 32767 compared unsigned")
        << 9 << 1 << QByteArray("85:0100 86:0080") << true;
    QTest::newRow("TK-60 old firmware not checked")
        << 9 << 0 << QByteArray("85:d007 86:c800") << true;
    QTest::newRow("MU-10 ordered") << 37 << 2 << mu10 << true;
    QTest::newRow("MU-10 CO2 0 to 2000") << 37 << 2 << mu10 + " 119:0000 120:d007" << true;
    QTest::newRow("MU-10 equal CO2") << 37 << 2 << mu10 + " 119:d007 120:d007" << false;
    QTest::newRow("MU-10 temperature signed") << 37 << 2 << mu10 + " 80:f6 81:05" << true;
    QTest::newRow("MU-10 temperature reversed") << 37 << 2 << mu10 + " 80:05 81:f6" << false;
    QTest::newRow("MU-10 humidity equal") << 37 << 2 << mu10 + " 88:20 89:20" << false;
    QTest::newRow("MU-10 noise reversed") << 37 << 2 << mu10 + " 115:64 116:32" << false;
    QTest::newRow("MU-10 light reversed") << 37 << 2 << mu10 + " 117:e803 118:6400" << false;
    QTest::newRow("other model") << 1 << 2 << QByteArray("85:d007 86:c800") << true;
}

void SettingsListsTest::limits()
{
    QFETCH(int, model);
    QFETCH(int, firmwareMajor);
    QFETCH(QByteArray, values);
    QFETCH(bool, ordered);
    DeviceValues device;
    for (const QByteArray& value : values.split(' ')) {
        const QList<QByteArray> parts = value.split(':');
        storeHex(device, parts.at(0).toUShort(), parts.at(1).constData());
    }
    QCOMPARE(settingsLimitsOrdered(device, uint8_t(model), firmwareMajor), ordered);
}

void SettingsListsTest::modelTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("lineSpeed");
    QTest::addColumn<bool>("echoes");
    QTest::addColumn<bool>("namedPort");
    QTest::addColumn<int>("pollMs");
    QTest::addColumn<int>("chooserCode");
    QTest::addColumn<bool>("framedCommands");
    QTest::addColumn<bool>("keysLabelsOnly");
    QTest::addColumn<bool>("settings"); // read and written by this version

    QTest::newRow("PK-20") << 1 << 2 << 115200 << false << false << 2000 << 1 << false << false
                           << true;
    QTest::newRow("PK-44 on the PK-40 page")
        << 26 << 9 << 115200 << false << false << 2000 << 26 << false << false << true;
    QTest::newRow("HB-6 on the hub page")
        << 29 << 15 << 115200 << false << false << 2000 << 29 << false << false << true;
    QTest::newRow("gas meter sensor")
        << 16 << 13 << 9600 << true << true << 3000 << 16 << true << true << true;
    QTest::newRow("second gas meter sensor")
        << 50 << 13 << 9600 << true << true << 3000 << 16 << true << true << true;
    QTest::newRow("GX-3, no page")
        << 28 << -1 << 115200 << true << true << 2000 << 28 << false << false << true;
    QTest::newRow("Kivo-MU10") << 37 << 22 << 115200 << false << false << 2000 << 37 << false
                               << false << true;
    QTest::newRow("DLX-1, a page but no chooser entry")
        << 30 << 20 << 115200 << false << false << 2000 << 30 << false << false << true;
    QTest::newRow("model without rules")
        << 20 << -1 << 115200 << false << false << 2000 << 20 << false << false << false;
    QTest::newRow("no model") << 0 << -1 << 115200 << false << false << 2000 << 0 << false << false
                              << false;
}

void SettingsListsTest::modelTable()
{
    QFETCH(int, code);
    QFETCH(int, page);
    QFETCH(int, lineSpeed);
    QFETCH(bool, echoes);
    QFETCH(bool, namedPort);
    QFETCH(int, pollMs);
    QFETCH(int, chooserCode);
    QFETCH(bool, framedCommands);
    QFETCH(bool, keysLabelsOnly);
    QFETCH(bool, settings);
    const ModelRow row = modelRow(uint8_t(code));
    QCOMPARE(int(row.page), page);
    QCOMPARE(row.lineSpeed, lineSpeed);
    QCOMPARE(row.echoesLine, echoes);
    QCOMPARE(row.namedPort, namedPort);
    QCOMPARE(row.statePollPeriodMs, pollMs);
    QCOMPARE(int(row.chooserCode), chooserCode);
    QCOMPARE(row.framedCommands, framedCommands);
    QCOMPARE(row.keysLabelsOnly, keysLabelsOnly);
    QCOMPARE(modelSettingsSupported(uint8_t(code)), settings);
}
