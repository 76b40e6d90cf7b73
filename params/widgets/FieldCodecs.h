#pragma once

#include "params/widgets/FieldCodec.h"

#include <cstdint>

// The field kinds of the settings pages.

// A combo box whose items carry the stored number as item data.
class ComboDataCodec : public FieldCodec
{
public:
    // A stored number no item carries either clears the selection or leaves it.
    enum class Missing
    {
        ClearSelection,
        KeepSelection
    };

    explicit ComboDataCodec(Missing whenMissing, bool signedNumbers = false)
        : missing(whenMissing), isSigned(signedNumbers)
    {
    }

    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;
    QString shownText(const QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const override;

private:
    Missing missing;
    bool isSigned;
};

// A check box: checked for 1 (or for any value but 0), stores 1 or 0.
class CheckCodec : public FieldCodec
{
public:
    enum class Checked
    {
        WhenOne,
        WhenNotZero
    };

    explicit CheckCodec(Checked checkedWhen = Checked::WhenOne) : checked(checkedWhen) {}

    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;
    QString shownText(const QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const override;

private:
    Checked checked;
};

// A line edit with the number in decimal. An empty or invalid text stores 0; a
// number beyond the parameter's width stores the nearest value it holds.
class DecimalEditCodec : public FieldCodec
{
public:
    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;
    QString shownText(const QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const override;
};

// An integer spin box.
class SpinCodec : public FieldCodec
{
public:
    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;
    QString shownText(const QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const override;
};

// A spin box with fractions showing the stored number divided by `divisor`.
class ScaledSpinCodec : public FieldCodec
{
public:
    explicit ScaledSpinCodec(int shownDivisor) : divisor(shownDivisor) {}

    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;
    QString shownText(const QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const override;

private:
    int divisor;
};

// Bytes [offset, offset + size) of a parameter, handled by another codec: one
// parameter whose fields several widgets edit.
class SliceCodec : public FieldCodec
{
public:
    SliceCodec(int firstByte, int byteCount, const FieldCodec& sliceField)
        : offset(firstByte), size(byteCount), field(sliceField)
    {
    }

    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;
    QString shownText(const QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const override;

private:
    int offset;
    int size;
    const FieldCodec& field;
};

// A check box for the bits of `mask` in a parameter of packed flags: checked when
// any of them is set; stores them all set or all clear, other bits untouched.
class BitsCodec : public FieldCodec
{
public:
    explicit BitsCodec(uint64_t bits) : mask(bits) {}

    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;
    QString shownText(const QWidget* widget, const QByteArray& stored,
                      const DeviceValues& values) const override;

private:
    uint64_t mask;
};

// A line edit for a correction typed as the value it should make a measured
// state value read (the DLX-1's LED voltage): the parameter takes the difference
// on top of what it held when the form was filled, so every write-back of the
// same text gives the same result.
class CorrectionEditCodec : public FieldCodec
{
public:
    CorrectionEditCodec(uint16_t measuredId, int lowestMeasured, int largestStep)
        : measuredStateId(measuredId), minimumMeasured(lowestMeasured), maximumStep(largestStep)
    {
    }

    void show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const override;
    std::optional<QByteArray> take(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues& values) const override;
    QVariant shownState(const QWidget* widget) const override;

private:
    uint16_t measuredStateId;
    int minimumMeasured;
    int maximumStep;
};
