#pragma once

#include "params/widgets/FieldCodec.h"

class QComboBox;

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
// whichever the meter type box of its page chooses; the other set keeps what it
// holds. Unlike the other codecs it serves one page: the one of its box.
class MeterAddressCodec : public FieldCodec
{
public:
    MeterAddressCodec(const QComboBox* meterTypeBox, bool textAddresses,
                      const FieldCodec& addressField)
        : meterType(meterTypeBox), forTexts(textAddresses), field(addressField)
    {
    }

    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;
    QString shownText(const QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const override;

    // The meter type the box shows, or the stored one while it shows none.
    static bool textAddressedMeter(const QComboBox* meterTypeBox, const DeviceValues& values);

private:
    bool active(const DeviceValues& values) const;

    const QComboBox* meterType;
    bool forTexts;
    const FieldCodec& field;
};
