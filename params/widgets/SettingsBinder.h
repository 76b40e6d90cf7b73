#pragma once

#include "params/core/ModelTable.h"

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

class FieldCodec;
class QTabWidget;
class QWidget;

// The one place where the settings pages meet ParameterStorage: fills pages from
// it and stores pages into it, following the binding table (SettingsBindings).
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

    // Resolves the table against the pages of the page area once.
    explicit SettingsBinder(QTabWidget* pageArea);

    void fillPage(SettingsPage page);
    void storePage(SettingsPage page);
    void fillField(const QString& objectName);

    const QVector<Field>& fields(SettingsPage page) const;

private:
    static void fill(const Field& field);
    static void store(const Field& field);

    std::array<QVector<Field>, SettingsPageCount> pages;
};
