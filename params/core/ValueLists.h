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

// The items of setting `id` where the page of `model` shows it (any model for
// the pages every model shares), for a device with this major firmware version
// (-1 unknown), and whether the box can be used with them; nothing for a setting
// whose items come from elsewhere (the frequency plans) or that is no choice.
std::optional<BoxList> settingList(uint16_t id, uint8_t model, int firmwareMajor);

} // namespace ValueLists

// The serial-interface settings of the PK-28 and the hubs' own settings.
std::optional<BoxList> modbusPageList(uint16_t id, uint8_t model);
