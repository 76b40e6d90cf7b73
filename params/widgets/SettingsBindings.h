#pragma once

#include "params/core/ModelTable.h"
#include "params/widgets/FieldCodec.h"

#include <QString>
#include <QVector>
#include <cstdint>

// Which widget of a settings page edits which parameter, and how.
struct FieldBinding
{
    QString objectName;
    uint16_t id;
    const FieldCodec* codec;
};

// The fields of a page, in the order they are filled. Period and time zone boxes
// that no row names are bound by their names (ValueLists::nameRuleIds); a row for
// such a box binds it to another parameter instead.
QVector<FieldBinding> pageBindings(SettingsPage page);

// The codec of the boxes bound by their names.
const FieldCodec& nameRuleCodec(uint16_t id);

// The pages kept with their own widgets: the PK-28 serial-interface page and the hub page.
QVector<FieldBinding> pk28PageBindings();
QVector<FieldBinding> hubPageBindings();

// Settings of a model that no field of its pages edits, with the reason: they are
// sent back as they were read.
struct UnboundSetting
{
    uint16_t id;
    const char* reason;
};
QVector<UnboundSetting> unboundSettings(uint8_t deviceCode);
