#include "params/core/ValueLists.h"

#include "params/core/ModelCodes.h"
#include "params/core/ParameterIds.h"

#include <QCoreApplication>
#include <algorithm>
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

// The list of one setting, on the pages of the models named (of every model when
// none is), with the device's firmware as the rule needs it.
struct SettingRule
{
    uint16_t id;
    QVector<uint8_t> models;
    ListRule list;
};

ListRule always(std::function<ValueList()> items)
{
    return [items](int) { return usable(items()); };
}

// Lists that stand for the setting on most pages, and the models whose pages
// differ from them.
const QVector<SettingRule>& settingRules()
{
    static const QVector<SettingRule> rules = [] {
        QVector<SettingRule> table;
        const auto add = [&table](uint16_t id, QVector<uint8_t> models, ListRule list) {
            table.append({id, std::move(models), std::move(list)});
        };
        const auto fixed = [&add](uint16_t id, QVector<uint8_t> models,
                                  std::function<ValueList()> items) {
            add(id, std::move(models), always(std::move(items)));
        };
        const auto range = [&fixed](uint16_t id, QVector<uint8_t> models, int first, int last) {
            fixed(id, std::move(models),
                  [first, last] { return ValueLists::numbers(first, last); });
        };
        using namespace ParamId;

        // The LoRaWAN page, the same for every model.
        fixed(3, {}, [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "OTAA"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "ABP"), 2}});
        });
        fixed(4, {}, [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "Confirmed"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "Unconfirmed"), 2}});
        });
        fixed(5, {}, [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "Enabled"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "Disabled"), 2}});
        });
        const auto secondsCount = [] {
            return counted(QT_TRANSLATE_NOOP("SettingsLists", "1 second"),
                           QT_TRANSLATE_N_NOOP("SettingsLists", "%n seconds"));
        };
        fixed(6, {}, secondsCount);
        fixed(7, {}, secondsCount);
        fixed(8, {}, [] {
            return counted(QT_TRANSLATE_NOOP("SettingsLists", "1 time"),
                           QT_TRANSLATE_N_NOOP("SettingsLists", "%n times"));
        });
        fixed(9, {}, [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "2 dBm"), 5},
                         {QT_TRANSLATE_NOOP("SettingsLists", "5 dBm"), 4},
                         {QT_TRANSLATE_NOOP("SettingsLists", "8 dBm"), 3},
                         {QT_TRANSLATE_NOOP("SettingsLists", "11 dBm"), 2},
                         {QT_TRANSLATE_NOOP("SettingsLists", "14 dBm"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "20 dBm"), 0}});
        });
        fixed(10, {}, [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "DR0 SF12 BW125"), 0},
                         {QT_TRANSLATE_NOOP("SettingsLists", "DR1 SF11 BW125"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "DR2 SF10 BW125"), 2},
                         {QT_TRANSLATE_NOOP("SettingsLists", "DR3 SF9 BW125"), 3},
                         {QT_TRANSLATE_NOOP("SettingsLists", "DR4 SF8 BW125"), 4},
                         {QT_TRANSLATE_NOOP("SettingsLists", "DR5 SF7 BW125"), 5}});
        });

        // Pulse inputs and their guard triggers, wherever a page has them.
        for (uint16_t input = Input1Mode; input < Input1Mode + 4; ++input)
            fixed(input, {}, inputModes);
        for (uint16_t id : {17, 18}) {
            fixed(id, {PK24}, [] {
                return list({{QT_TRANSLATE_NOOP("SettingsLists", "Managed by LoRaWAN network"), 1},
                             {QT_TRANSLATE_NOOP("SettingsLists", "Managed by input 1"), 2},
                             {QT_TRANSLATE_NOOP("SettingsLists", "Managed by input 2"), 3},
                             {QT_TRANSLATE_NOOP("SettingsLists", "Managed by input 3"), 4},
                             {QT_TRANSLATE_NOOP("SettingsLists", "Managed by input 4"), 5}});
            });
        }
        add(42, {PK40, PK44}, [](int firmwareMajor) {
            if (firmwareMajor > 0)
                return unusable(ValueLists::noLongerSupported());
            return usable(
                list({{QT_TRANSLATE_NOOP("SettingsLists", "1% temperature sensor"), 1},
                      {QT_TRANSLATE_NOOP("SettingsLists", "5% temperature sensor"), 2},
                      {QT_TRANSLATE_NOOP("SettingsLists", "B3950 temperature sensor"), 3}}));
        });

        // The meter gateways' line and meters.
        fixed(32, {MR61, MR62}, lineSpeeds);
        fixed(21, {MR61, MR62}, answerTimeouts);
        fixed(33, {MR61}, [] { return heatMeters(false); });
        fixed(33, {MR62}, [] { return heatMeters(true); });

        for (uint16_t id : {TemperatureLow, TemperatureHigh}) {
            add(id, {TK50}, [](int firmwareMajor) {
                return firmwareMajor == 0 ? unusable(ValueLists::updateFirmware())
                                          : usable(ValueLists::numbers(-55, 100));
            });
        }
        // The out-of-range periods follow the collection period's rule on the TK-50
        // and TK-60: locked on the oldest firmware.
        fixed(78, {HT10}, ValueLists::periods);
        for (uint16_t id : {125, 63, 95, 96})
            fixed(id, {}, ValueLists::periods);
        fixed(TransmissionPeriod, {DLX1}, ValueLists::periods);
        fixed(62, {LX9}, [] {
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
        add(38, {DW10}, [dw10Triggers](int firmwareMajor) {
            return usable(dw10Triggers(firmwareMajor == 0 ? 3 : 4));
        });
        add(39, {DW10}, [dw10Triggers](int firmwareMajor) {
            return firmwareMajor == 0 ? unusable(ValueLists::updateFirmware())
                                      : usable(dw10Triggers(4));
        });
        add(43, {DW10}, [](int firmwareMajor) {
            return firmwareMajor == 0 ? usable(seconds())
                                      : unusable(ValueLists::noLongerSupported());
        });
        fixed(43, {AC10, HT10}, seconds);
        fixed(44, {AC10}, [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "low"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "mid"), 2},
                         {QT_TRANSLATE_NOOP("SettingsLists", "high"), 3}});
        });
        fixed(43, {IR10}, minutes);

        for (uint16_t id : {38, 39}) {
            fixed(id, {HT10}, [] {
                return list({{QT_TRANSLATE_NOOP("SettingsLists", "On close"), 1},
                             {QT_TRANSLATE_NOOP("SettingsLists", "On open"), 2},
                             {QT_TRANSLATE_NOOP("SettingsLists", "On open and close"), 3},
                             {QT_TRANSLATE_NOOP("SettingsLists", "Disable"), 4}});
            });
        }
        for (uint16_t id : {38, 39, 40, 41})
            fixed(id, {}, guardTriggers);
        fixed(44, {HT10}, [] {
            return list({{QT_TRANSLATE_NOOP("SettingsLists", "Low"), 1},
                         {QT_TRANSLATE_NOOP("SettingsLists", "Medium"), 2},
                         {QT_TRANSLATE_NOOP("SettingsLists", "High"), 3},
                         {QT_TRANSLATE_NOOP("SettingsLists", "Disable"), 4}});
        });
        for (uint16_t id : {TemperatureLow, TemperatureHigh})
            range(id, {HT10, MU10}, -40, 85);
        for (uint16_t id : {HumidityLow, HumidityHigh}) {
            range(id, {HT10}, 0, 100);
            range(id, {MU10}, 0, 80);
        }
        for (uint16_t id : {NoiseLow, NoiseHigh})
            range(id, {MU10}, 40, 110);
        fixed(70, {GX4}, [] {
            return ValueList{{QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}};
        });
        range(97, {DLX1}, 1, 90);
        return table;
    }();
    return rules;
}

bool isAny(uint8_t model, std::initializer_list<EDeviceType> models)
{
    return std::find(models.begin(), models.end(), model) != models.end();
}

// The time zone, transmission and collection periods: hours only, or locked, on
// the oldest firmware of some models.
std::optional<BoxList> periodList(uint16_t id, uint8_t model, int firmwareMajor)
{
    const bool oldFirmware = firmwareMajor == 0;
    switch (id) {
    case ParamId::TimeZone:
        if (oldFirmware && isAny(model, {TK50, TK60, IR10}))
            return unusable(ValueLists::updateFirmware());
        return usable(ValueLists::timeZones());
    case ParamId::TransmissionPeriod:
        if (isAny(model, {GZE1, GZE1_V2, GX4}) ||
            (oldFirmware && isAny(model, {PK28_232, PK28_485, TK50, TK60, AC10, DW10, IR10, SM10})))
            return usable(ValueLists::hourPeriods());
        return usable(ValueLists::periods());
    case ParamId::CollectionPeriod:
    case 78: // the TK-50's and TK-60's out-of-range collection period
        if (id == 78 && !isAny(model, {TK50, TK60}))
            return std::nullopt;
        if (oldFirmware && isAny(model, {PK28_232, PK28_485, TK50, TK60, DW10, AC10}))
            return unusable(ValueLists::updateFirmware());
        return usable(isAny(model, {GZE1, GZE1_V2}) ? ValueLists::hourPeriods()
                                                    : ValueLists::periods());
    default:
        return std::nullopt;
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

std::optional<BoxList> settingList(uint16_t id, uint8_t model, int firmwareMajor)
{
    for (const SettingRule& rule : settingRules()) {
        if (rule.id == id && (rule.models.isEmpty() || rule.models.contains(model)))
            return rule.list(firmwareMajor);
    }
    if (std::optional<BoxList> modbus = modbusPageList(id, model))
        return modbus;
    return periodList(id, model, firmwareMajor);
}

} // namespace ValueLists
