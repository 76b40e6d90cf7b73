#pragma once

#include "params/widgets/FieldCodec.h"

// The field kinds of the PK-28 serial page and the hub page.

// Entry `index` of the PK-28's register list, shown by a PK28ModbusDeviceWidget.
class RegisterRequestCodec : public FieldCodec
{
public:
    explicit RegisterRequestCodec(int entry) : index(entry) {}

    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;

private:
    int index;
};

// Entry `index` of the HB-6's poll list, shown by an HB6ModbusDeviceWidget.
class PollEntryCodec : public FieldCodec
{
public:
    explicit PollEntryCodec(int entry) : index(entry) {}

    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;

private:
    int index;
};

// The PK-28's user data as hexadecimal byte pairs in a line edit.
class UserDataCodec : public FieldCodec
{
public:
    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;
    QString shownText(const QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const override;
};

// A text parameter in a line edit. Terminated texts keep their last byte zero;
// a text too long for the parameter leaves it empty.
class TextCodec : public FieldCodec
{
public:
    explicit TextCodec(bool zeroTerminated) : terminated(zeroTerminated) {}

    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;
    QString shownText(const QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const override;

private:
    bool terminated;
};

// A PK-28 meter address edit: the numbers (22..27) or the texts (138..143),
// whichever the chosen meter type uses; the other set keeps what it holds.
class MeterAddressCodec : public FieldCodec
{
public:
    MeterAddressCodec(bool textAddresses, const FieldCodec& addressField)
        : forTexts(textAddresses), field(addressField)
    {
    }

    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;
    QString shownText(const QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const override;

    // The meter type the page shows, or the stored one while it shows none.
    static bool textAddressedMeter(const QWidget* pageField, const DeviceValues& values);

private:
    bool active(const QWidget* widget, const DeviceValues& values) const;

    bool forTexts;
    const FieldCodec& field;
};
