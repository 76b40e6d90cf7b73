#include "params/core/ValueLists.h"

#include "params/core/ParameterIds.h"

#include <QCoreApplication>
#include <QHash>
#include <functional>
#include <initializer_list>

namespace {

struct SourceItem
{
    const char* text; // source text of the "SettingsLists" context
    int data;
};

QString translated(const char* text)
{
    return QCoreApplication::translate("SettingsLists", text);
}

ValueList list(std::initializer_list<SourceItem> items)
{
    ValueList values;
    values.reserve(int(items.size()));
    for (const SourceItem& item : items)
        values.append({translated(item.text), item.data});
    return values;
}

// "1 second", "2 seconds" ... "15 seconds" and the like, data 1 to 15.
ValueList counted(const char* one, const char* many)
{
    ValueList values;
    values.append({translated(one), 1});
    for (int n = 2; n <= 15; ++n)
        values.append({QCoreApplication::translate("SettingsLists", many, nullptr, n), n});
    return values;
}

const std::initializer_list<SourceItem> Periods = {
    {QT_TRANSLATE_NOOP("SettingsLists", "5 minutes"), 5},
    {QT_TRANSLATE_NOOP("SettingsLists", "15 minutes"), 6},
    {QT_TRANSLATE_NOOP("SettingsLists", "30 minutes"), 7},
    {QT_TRANSLATE_NOOP("SettingsLists", "1 hour"), 1},
    {QT_TRANSLATE_NOOP("SettingsLists", "6 hours"), 2},
    {QT_TRANSLATE_NOOP("SettingsLists", "12 hours"), 3},
    {QT_TRANSLATE_NOOP("SettingsLists", "24 hours"), 4},
};

ValueList shortTimes(const char* unitFormat)
{
    ValueList values;
    for (int n : {1, 2, 3, 4, 5, 10, 15, 30, 60})
        values.append({QCoreApplication::translate("SettingsLists", unitFormat).arg(n), n});
    return values;
}

ValueList seconds()
{
    return shortTimes(QT_TRANSLATE_NOOP("SettingsLists", "%1 sec"));
}

ValueList minutes()
{
    return shortTimes(QT_TRANSLATE_NOOP("SettingsLists", "%1 min"));
}

ValueList inputModes()
{
    return list({{QT_TRANSLATE_NOOP("SettingsLists", "Pulse"), 1},
                 {QT_TRANSLATE_NOOP("SettingsLists", "Guard"), 2}});
}

ValueList guardTriggers()
{
    return list({{QT_TRANSLATE_NOOP("SettingsLists", "short"), 1},
                 {QT_TRANSLATE_NOOP("SettingsLists", "open"), 2},
                 {QT_TRANSLATE_NOOP("SettingsLists", "short and open"), 3}});
}

ValueList heatMeters(bool mr62)
{
    ValueList meters = list({
        {"---------", 0},
        {QT_TRANSLATE_NOOP("SettingsLists", "Heat meter Teplouchet-1"), 1},
        {QT_TRANSLATE_NOOP("SettingsLists", "Heat meter Berill STE 21.20"), 2},
        {QT_TRANSLATE_NOOP("SettingsLists", "Heat meter Danfoss sonometer 500"), 3},
    });
    if (mr62)
        meters += list({{QT_TRANSLATE_NOOP("SettingsLists", "Teplovodomer ELF-M"), 4},
                        {QT_TRANSLATE_NOOP("SettingsLists", "WESER"), 5}});
    else
        meters += list({{QT_TRANSLATE_NOOP("SettingsLists", "Heat meter Teplovodomer ELF-M"), 4},
                        {QT_TRANSLATE_NOOP("SettingsLists", "Heat meter WESER"), 5}});
    meters += list({{QT_TRANSLATE_NOOP("SettingsLists", "Heat meter Kamstrup MULTICAL 801"), 6},
                    {QT_TRANSLATE_NOOP("SettingsLists", "Heat meter Kamstrup MULTICAL 402"), 7}});
    if (!mr62)
        meters += list({{QT_TRANSLATE_NOOP("SettingsLists", "Heat meter Landis Gyr"), 8},
                        {QT_TRANSLATE_NOOP("SettingsLists", "Heat meter Sharky 775"), 9}});
    meters += list({{QT_TRANSLATE_NOOP("SettingsLists", "Heat meter Pulsar"), 10}});
    return meters;
}

ValueList lineSpeeds()
{
    ValueList speeds;
    int code = 1;
    for (const char* speed : {"300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
                              "38400", "57600", "115200"})
        speeds.append({QString::fromLatin1(speed), code++});
    return speeds;
}

ValueList answerTimeouts()
{
    const QString format = translated(QT_TRANSLATE_NOOP("SettingsLists", "%1ms"));
    ValueList timeouts;
    for (int ms : {100, 500, 1000, 3000, 5000})
        timeouts.append({format.arg(ms), ms});
    return timeouts;
}

BoxList usable(ValueList items)
{
    return {std::move(items), true};
}

BoxList unusable(ValueList items)
{
    return {std::move(items), false};
}

using ListRule = std::function<BoxList(int firmwareMajor)>;

// Boxes whose list their name alone does not give.
const QHash<QString, ListRule>& namedLists()
{
    static const QHash<QString, ListRule> rules = [] {
        QHash<QString, ListRule> table;
        const auto fixed = [&table](const QString& name, std::function<ValueList()> items) {
            table.insert(name, [items](int) { return usable(items()); });
        };
        fixed(QStringLiteral("ActivationType"), [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "OTAA"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "ABP"), 2}});
        });
        fixed(QStringLiteral("ConfirmedUplinks"), [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "Confirmed"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "Unconfirmed"), 2}});
        });
        fixed(QStringLiteral("ADREnabled"), [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "Enabled"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "Disabled"), 2}});
        });
        const auto secondsCount = [] {
            return counted(QT_TRANSLATE_NOOP("SettingsLists", "1 second"),
                           QT_TRANSLATE_N_NOOP("SettingsLists", "%n seconds"));
        };
        fixed(QStringLiteral("RX1Offset"), secondsCount);
        fixed(QStringLiteral("JoinAcceptDelay1"), secondsCount);
        fixed(QStringLiteral("NbTrans"), [] {
            return counted(QT_TRANSLATE_NOOP("SettingsLists", "1 time"),
                           QT_TRANSLATE_N_NOOP("SettingsLists", "%n times"));
        });
        fixed(QStringLiteral("TxPower"), [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "2 dBm"), 5},
                         {QT_TRANSLATE_NOOP("SettingsLists", "5 dBm"), 4},
                         {QT_TRANSLATE_NOOP("SettingsLists", "8 dBm"), 3},
                         {QT_TRANSLATE_NOOP("SettingsLists", "11 dBm"), 2},
                         {QT_TRANSLATE_NOOP("SettingsLists", "14 dBm"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "20 dBm"), 0}});
        });
        fixed(QStringLiteral("TxDatarate"), [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "DR0 SF12 BW125"), 0},
                         {QT_TRANSLATE_NOOP("SettingsLists", "DR1 SF11 BW125"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "DR2 SF10 BW125"), 2},
                         {QT_TRANSLATE_NOOP("SettingsLists", "DR3 SF9 BW125"), 3},
                         {QT_TRANSLATE_NOOP("SettingsLists", "DR4 SF8 BW125"), 4},
                         {QT_TRANSLATE_NOOP("SettingsLists", "DR5 SF7 BW125"), 5}});
        });

        for (const QString page : {"PK20", "PK24", "PK40"}) {
            for (int input = 1; input <= 4; ++input) {
                fixed(QStringLiteral("%1INput%2Mode").arg(page).arg(input), inputModes);
                fixed(QStringLiteral("%1_GuardInput%2Setting").arg(page).arg(input), guardTriggers);
            }
        }
        for (const QString name : {"PK24Output1Mode", "PK24Output2Mode"}) {
            fixed(name, [] {
                return list({{QT_TRANSLATE_NOOP("SettingsLists", "Managed by LoRaWAN network"), 1},
                             {QT_TRANSLATE_NOOP("SettingsLists", "Managed by input 1"), 2},
                             {QT_TRANSLATE_NOOP("SettingsLists", "Managed by input 2"), 3},
                             {QT_TRANSLATE_NOOP("SettingsLists", "Managed by input 3"), 4},
                             {QT_TRANSLATE_NOOP("SettingsLists", "Managed by input 4"), 5}});
            });
        }
        table.insert(QStringLiteral("PK40_TempSensorType"), [](int firmwareMajor) {
            if (firmwareMajor > 0)
                return unusable(ValueLists::noLongerSupported());
            return usable(
                list({{QT_TRANSLATE_NOOP("SettingsLists", "1% temperature sensor"), 1},
                      {QT_TRANSLATE_NOOP("SettingsLists", "5% temperature sensor"), 2},
                      {QT_TRANSLATE_NOOP("SettingsLists", "B3950 temperature sensor"), 3}}));
        });

        for (const QString page : {"MR61", "MR62"}) {
            fixed(page + QStringLiteral("InterfaceSpeed"), lineSpeeds);
            fixed(page + QStringLiteral("AnswerTimeout"), answerTimeouts);
            const bool mr62 = page == QLatin1String("MR62");
            fixed(page + QStringLiteral("PluggedDeviceType"), [mr62] { return heatMeters(mr62); });
        }

        for (const QString name :
             {"TK50_GuardInput1Setting", "TK60_GuardInput1Setting", "TK60_GuardInput2Setting",
              "GX4_GuardInput1Setting", "GX4_GuardInput2Setting"})
            fixed(name, guardTriggers);
        for (const QString name : {"TK50_TempLowThresholdBox", "TK50_TempHiThresholdBox"}) {
            table.insert(name, [](int firmwareMajor) {
                return firmwareMajor == 0 ? unusable(ValueLists::updateFirmware())
                                          : usable(ValueLists::numbers(-55, 100));
            });
        }
        // The TK-50 and TK-60 out-of-range periods are collection boxes by their names
        // and follow that rule: locked on the oldest firmware.
        for (const QString name :
             {"HT10_CollectionPeriodOutOfThresoldBox", "Multisensor_SensorsCollectionPeriodBox",
              "LX9_MovementTransmissionPeriod", "DlxAutonomousTransmissionPeriodBox",
              "DlxCommonTransmissionperiodBox", "DlxGuardTransmissionPeriodBox"})
            fixed(name, ValueLists::periods);
        fixed(QStringLiteral("LX9_MovementCollectionPeriod"), [] {
            return ValueLists::periods() +
                   list({{QT_TRANSLATE_NOOP("SettingsLists", "1 minute"), 8}});
        });

        const auto dw10Triggers = [](int count) {
            ValueList items = list({{QT_TRANSLATE_NOOP("SettingsLists", "closing"), 1},
                                    {QT_TRANSLATE_NOOP("SettingsLists", "opening"), 2},
                                    {QT_TRANSLATE_NOOP("SettingsLists", "closing and opening"), 3},
                                    {QT_TRANSLATE_NOOP("SettingsLists", "disabled"), 4}});
            return items.mid(0, count);
        };
        table.insert(QStringLiteral("DW10_GuardInput1Setting"), [dw10Triggers](int firmwareMajor) {
            return usable(dw10Triggers(firmwareMajor == 0 ? 3 : 4));
        });
        table.insert(QStringLiteral("DW10_GuardInput2Setting"), [dw10Triggers](int firmwareMajor) {
            return firmwareMajor == 0 ? unusable(ValueLists::updateFirmware())
                                      : usable(dw10Triggers(4));
        });
        table.insert(QStringLiteral("DW10_AlarmThreshold"), [](int firmwareMajor) {
            return firmwareMajor == 0 ? usable(seconds())
                                      : unusable(ValueLists::noLongerSupported());
        });
        fixed(QStringLiteral("AC10_AlarmThreshold"), seconds);
        fixed(QStringLiteral("AC10_Sensivity"), [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "low"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "mid"), 2},
                         {QT_TRANSLATE_NOOP("SettingsLists", "high"), 3}});
        });
        fixed(QStringLiteral("IR10_AlarmThreshold"), minutes);

        for (const QString name : {"HT10_Hall1ModeBox", "HT10_Hall2ModeBox"}) {
            fixed(name, [] {
                return list({{QT_TRANSLATE_NOOP("SettingsLists", "On close"), 1},
                             {QT_TRANSLATE_NOOP("SettingsLists", "On open"), 2},
                             {QT_TRANSLATE_NOOP("SettingsLists", "On open and close"), 3},
                             {QT_TRANSLATE_NOOP("SettingsLists", "Disable"), 4}});
            });
        }
        fixed(QStringLiteral("HT10_MoveModeBox"), [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "Low"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "Medium"), 2},
                         {QT_TRANSLATE_NOOP("SettingsLists", "High"), 3},
                         {QT_TRANSLATE_NOOP("SettingsLists", "Disable"), 4}});
        });
        fixed(QStringLiteral("HT10_AccelAlarmThresoldBox"), seconds);
        const auto range = [&fixed](const QString& name, int first, int last) {
            fixed(name, [first, last] { return ValueLists::numbers(first, last); });
        };
        for (const QString page : {"HT10", "Multisensor"}) {
            range(page + QStringLiteral("_TempLowThresoldBox"), -40, 85);
            range(page + QStringLiteral("_TempHiThresoldBox"), -40, 85);
        }
        for (const QString name : {"HT10_HumidLowThresoldBox", "HT10_HumidHighThresoldBox"})
            range(name, 0, 100);
        for (const QString name :
             {"Multisensor_HumidLowThresoldBox", "Multisensor_HumidHighThresoldBox"})
            range(name, 0, 80);
        for (const QString name :
             {"Multisensor_NoiseLowThresoldBox", "Multisensor_NoiseHighThresoldBox"})
            range(name, 40, 110);
        fixed(QStringLiteral("GX4_DecimalCount"), [] {
            return ValueList{{QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}};
        });
        range(QStringLiteral("DlxAlarmAngleBox"), 1, 90);
        return table;
    }();
    return rules;
}

bool containsAny(const QString& name, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (name.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

BoxList nameRuleList(uint16_t id, const QString& name, int firmwareMajor)
{
    const bool oldFirmware = firmwareMajor == 0;
    switch (id) {
    case 55:
        if (oldFirmware && containsAny(name, {"tk50", "tk60", "ir10"}))
            return unusable(ValueLists::updateFirmware());
        return usable(ValueLists::timeZones());
    case 16:
        if (containsAny(name, {"gze1", "gx4"}) ||
            (oldFirmware &&
             containsAny(name, {"pk28", "tk50", "tk60", "ac10", "dw10", "ir10", "sm10"})))
            return usable(ValueLists::hourPeriods());
        return usable(ValueLists::periods());
    default:
        if (oldFirmware && containsAny(name, {"pk28", "tk50", "tk60", "dw10", "ac10"}))
            return unusable(ValueLists::updateFirmware());
        return usable(name.contains(QLatin1String("gze1")) ? ValueLists::hourPeriods()
                                                           : ValueLists::periods());
    }
}

} // namespace

namespace ValueLists {

ValueList frequencyPlans(uint32_t mask)
{
    struct Plan
    {
        SourceItem item;
        int bit;
    };
    static const Plan plans[] = {
        {{QT_TRANSLATE_NOOP("SettingsLists", "RU868"), 2}, 1},
        {{QT_TRANSLATE_NOOP("SettingsLists", "EU868"), 1}, 0},
        {{QT_TRANSLATE_NOOP("SettingsLists", "AS923"), 6}, 4},
        {{QT_TRANSLATE_NOOP("SettingsLists", "AU915 CH 0-7"), 4}, 3},
        {{QT_TRANSLATE_NOOP("SettingsLists", "AU915 CH 8-15"), 5}, 3},
        {{QT_TRANSLATE_NOOP("SettingsLists", "IN865"), 8}, 6},
        {{QT_TRANSLATE_NOOP("SettingsLists", "KR920"), 7}, 5},
        {{QT_TRANSLATE_NOOP("SettingsLists", "US915"), 10}, 8},
        {{QT_TRANSLATE_NOOP("SettingsLists", "US915-Hibryd"), 11}, 9},
        {{QT_TRANSLATE_NOOP("SettingsLists", "KZ865"), 12}, 10},
        {{QT_TRANSLATE_NOOP("SettingsLists", "Custom"), 3}, 2},
    };
    ValueList offered;
    for (const Plan& plan : plans) {
        if (mask & (1u << plan.bit))
            offered.append({translated(plan.item.text), plan.item.data});
    }
    return offered;
}

ValueList periods()
{
    return list(Periods);
}

ValueList hourPeriods()
{
    return periods().mid(3);
}

ValueList timeZones()
{
    // No language changes these texts, and some twenty boxes show them: they are made once.
    static const ValueList zones = [] {
        static const int offsets[] = {-720, -660, -600, -570, -540, -480, -420, -360, -300, -270,
                                      -240, -210, -180, -120, -60,  0,    60,   120,  180,  210,
                                      240,  270,  300,  330,  345,  360,  390,  420,  480,  510,
                                      540,  570,  600,  630,  660,  690,  720,  780,  840};
        ValueList list;
        for (int minutes : offsets) {
            const int magnitude = qAbs(minutes);
            list.append({QStringLiteral("UTC%1%2:%3")
                             .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
                             .arg(magnitude % 60, 2, 10, QLatin1Char('0')),
                         minutes});
        }
        return list;
    }();
    return zones;
}

ValueList numbers(int first, int last)
{
    ValueList values;
    for (int n = first; n <= last; ++n)
        values.append({QString::number(n), n});
    return values;
}

ValueList updateFirmware()
{
    return list({{QT_TRANSLATE_NOOP("SettingsLists", "Please, update device firmware"), 0}});
}

ValueList noLongerSupported()
{
    return list({{QT_TRANSLATE_NOOP("SettingsLists", "This option is no longer supported"), 0}});
}

QVector<uint16_t> nameRuleIds(const QString& objectName)
{
    const QString name = objectName.toLower();
    QVector<uint16_t> ids;
    if (name.contains(QLatin1String("timezone")))
        ids.append(55);
    if (name.contains(QLatin1String("transmission")))
        ids.append(16);
    if (name.contains(QLatin1String("collection")))
        ids.append(49);
    return ids;
}

std::optional<BoxList> boxList(const QString& objectName, int firmwareMajor)
{
    const auto named = namedLists().constFind(objectName);
    if (named != namedLists().constEnd())
        return (*named)(firmwareMajor);
    if (std::optional<BoxList> modbus = modbusPageBoxList(objectName, firmwareMajor))
        return modbus;
    const QVector<uint16_t> ids = nameRuleIds(objectName);
    if (ids.isEmpty())
        return std::nullopt;
    return nameRuleList(ids.last(), objectName.toLower(), firmwareMajor);
}

} // namespace ValueLists
