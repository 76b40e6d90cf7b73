#pragma once

#include "params/core/ValueLists.h"
#include "params/widgets/SettingsBindings.h"

#include <functional>

class QComboBox;
class QWidget;
struct DeviceValues;

// The one place where the settings pages meet a device's ParameterStorage: fills
// pages from its owner and stores pages into it, following the fields each page
// binds (SettingsBindings).
//
// A field whose stored value it cannot show (a number no item of its box carries,
// a spin box's value beyond its range) is not written back until the user changes
// it: filling and storing an untouched form never changes a setting.
class SettingsBinder
{
public:
    // The pages' fields, in page order; the values stay the caller's and must
    // outlive the binder.
    SettingsBinder(const SettingsPagesBindings& pageFields, DeviceValues& deviceValues);

    void fillPage(SettingsPage page);
    void storePage(SettingsPage page);
    // Every setting the widget is bound to, on whichever page holds it.
    void fillField(const QWidget* widget);

    // Every bound choice box with the items its setting has where its page shows
    // it, for a device with this major firmware version (-1 unknown); `refill`
    // puts them in and locks the box when the list says so.
    using BoxRefill = std::function<void(QComboBox* box, const BoxList& list)>;
    void fillLists(int firmwareMajor, const BoxRefill& refill) const;

    const PageBindings& fields(SettingsPage page) const;
    const SettingsPagesBindings& allFields() const { return pages; }
    // Every bound widget once, in page and fill order.
    QVector<QWidget*> widgets() const;

private:
    void fill(const FieldBinding& field) const;
    void store(const FieldBinding& field);

    DeviceValues& values;
    SettingsPagesBindings pages;
};
