#pragma once

#include "params/core/ModelTable.h"

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

class FieldCodec;
class QTabWidget;
class QWidget;
struct DeviceValues;

// The one place where the settings pages meet a device's ParameterStorage: fills
// pages from its owner and stores pages into it, following the binding table (SettingsBindings).
//
// A field whose stored value it cannot show (a number no item of its box carries,
// a spin box's value beyond its range) is not written back until the user changes
// it: filling and storing an untouched form never changes a setting.
class SettingsBinder
{
public:
    struct Field
    {
        QWidget* widget;
        uint16_t id;
        const FieldCodec* codec;
    };

    // Resolves the table against the pages of the page area once; the values
    // stay the caller's and must outlive the binder.
    SettingsBinder(QTabWidget* pageArea, DeviceValues& deviceValues);

    void fillPage(SettingsPage page);
    void storePage(SettingsPage page);
    void fillField(const QString& objectName);

    const QVector<Field>& fields(SettingsPage page) const;

private:
    void fill(const Field& field) const;
    void store(const Field& field);

    DeviceValues& values;
    std::array<QVector<Field>, SettingsPageCount> pages;
};
