#pragma once

#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

// The items of the settings choice boxes: the text shown (translated when the
// list is built) and the stored number as item data.
struct ValueItem
{
    QString text;
    int data;

    bool operator==(const ValueItem& other) const
    {
        return text == other.text && data == other.data;
    }
};
using ValueList = QVector<ValueItem>;

// A box's items and whether the box can be used with them.
struct BoxList
{
    ValueList items;
    bool enabled = true;
};

namespace ValueLists {

// The plans of a device's plan mask, in the order the list shows them.
ValueList frequencyPlans(uint32_t mask);

ValueList periods();     // 5 minutes to 24 hours
ValueList hourPeriods(); // 1 hour to 24 hours
ValueList timeZones();   // UTC-12:00 to UTC+14:00, minutes as data
ValueList numbers(int first, int last);
ValueList updateFirmware(); // the single item that asks for newer firmware
ValueList noLongerSupported();

// The parameters a period or time zone box stands for by its object name alone
// (time zone 55, transmission 16, collection 49), in the order they are applied.
QVector<uint16_t> nameRuleIds(const QString& objectName);

// The list of the settings box with this object name for a device with this
// major firmware version (-1 unknown); nothing for boxes whose list comes from
// elsewhere (the frequency plans) and for names that are no settings box.
std::optional<BoxList> boxList(const QString& objectName, int firmwareMajor);

} // namespace ValueLists

// The boxes of the serial-interface and hub pages, kept with those pages.
std::optional<BoxList> modbusPageBoxList(const QString& objectName, int firmwareMajor);
