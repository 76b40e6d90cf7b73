#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

class QWidget;
struct DeviceValues;

// How one widget shows one parameter and turns what the user entered back into
// the parameter's bytes. Codecs hold no state of their own: one instance serves
// every widget of its kind. A page with a field of its own kind (packed bits,
// several fields in one parameter, a widget of its own) adds a class here.
class FieldCodec
{
public:
    virtual ~FieldCodec() = default;

    // Shows the parameter's stored bytes. `values` are the device's others, for
    // fields that depend on another parameter.
    virtual void show(QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const = 0;

    // The parameter's new bytes, of stored's size, with the widget's value taken
    // in; stored is the current value, for codecs that own only part of it.
    // Nothing when the widget holds no value to store.
    virtual std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                           const DeviceValues& values) const = 0;

    // What the user sees: equal states mean the user has changed nothing.
    virtual QVariant shownState(const QWidget* widget) const = 0;

    // The bytes as the widget would show them, the widget left as it is: the
    // text a person compares with the field. Hexadecimal where the field shows
    // no text of its own for them.
    virtual QString shownText(const QWidget* widget, const QByteArray& stored,
                              const DeviceValues& values) const;
};
