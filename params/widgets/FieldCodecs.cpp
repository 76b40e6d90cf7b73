/*
 * Implements the codecs for the settings pages' stock widgets: combo boxes, check boxes, line
 * edits and spin boxes. Each codec casts the widget to the kind it expects, reads the stored bytes
 * through StoredParameter to show them, and builds new bytes of the same width from the widget's
 * value. SliceCodec and BitsCodec let several widgets share one parameter: SliceCodec hands a byte
 * range to another codec, and BitsCodec owns only the bits of a mask. CorrectionEditCodec keeps
 * the bytes it last showed on the widget itself, because the codec object is shared between
 * widgets.
 */
#include "params/widgets/FieldCodecs.h"

#include "params/core/StoredParameter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSpinBox>
#include <QtMath>
#include <algorithm>
#include <climits>

namespace {

// Name of the dynamic property where CorrectionEditCodec::show leaves the bytes it showed and take
// reads them back; the state has to live on the widget because one codec serves many widgets.
const char* const CorrectionBase = "queltCorrectionBase";

// qobject_cast returns null for a widget of another kind, and the codecs dereference the result
// without a check, so each codec must only be given the widget kind it names.
template <typename T> T* as(QWidget* widget)
{
    return qobject_cast<T*>(widget);
}

template <typename T> const T* as(const QWidget* widget)
{
    return qobject_cast<const T*>(widget);
}

// Reads the bytes as an unsigned number; for example, a single byte 0xFF reads as 255, not -1.
int64_t unsignedNumber(const QByteArray& bytes)
{
    return StoredParameter::decode(bytes, false);
}

// Encodes in as many bytes as the current value has, so take keeps a parameter's width.
QByteArray sameSize(int64_t value, const QByteArray& stored, bool isSigned = false)
{
    return StoredParameter::encode(value, stored.size(), isSigned);
}

// A check box's state in words: the box itself shows only a tick.
QString checkedText(bool checked)
{
    return checked ? QCoreApplication::translate("FieldCodec", "On")
                   : QCoreApplication::translate("FieldCodec", "Off");
}

// A number as a spin box writes it: its language's digits, no group separators,
// its prefix and suffix around them.
template <typename Spin> QString spinText(const Spin* spin, const QString& number)
{
    return spin->prefix() + number + spin->suffix();
}

// Without the group separator, shownText matches the spin box's own text: 12345 reads 12345 rather
// than 12,345 in an English locale.
QLocale spinLocale(const QWidget* spin)
{
    QLocale locale = spin->locale();
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

// Default text is two upper-case hex digits per byte, so bytes 0x0A 0xFF give 0AFF and empty bytes
// give an empty string.
QString FieldCodec::shownText(const QWidget*, const QByteArray& stored, const DeviceValues&) const
{
    return QString::fromLatin1(stored.toHex().toUpper());
}

void ComboDataCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    auto* box = as<QComboBox>(widget);
    // The item data is matched as an int, so isSigned decides which item a byte such as 0xFF
    // selects: the item carrying -1 when signed, or 255 when not.
    const int index = box->findData(int(StoredParameter::decode(stored, isSigned)));
    // Under KeepSelection, a number no item carries leaves the previous item showing, so
    // shownState does not change.
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (missing == Missing::ClearSelection)
        box->setCurrentIndex(-1);
}

std::optional<QByteArray> ComboDataCodec::take(const QWidget* widget, const QByteArray& stored,
                                               const DeviceValues&) const
{
    const auto* box = as<QComboBox>(widget);
    bool isNumber = false;
    const int value = box->currentData().toInt(&isNumber);
    // With no item chosen, or item data that is not an integer, there is nothing to store.
    if (box->currentIndex() < 0 || !isNumber)
        return std::nullopt;
    return sameSize(value, stored, isSigned);
}

QVariant ComboDataCodec::shownState(const QWidget* widget) const
{
    // The state is the index, not the data, so two items carrying the same number still count as
    // different states.
    return as<QComboBox>(widget)->currentIndex();
}

QString ComboDataCodec::shownText(const QWidget* widget, const QByteArray& stored,
                                  const DeviceValues& values) const
{
    const auto* box = as<QComboBox>(widget);
    const int index = box->findData(int(StoredParameter::decode(stored, isSigned)));
    // A number no item carries has no text in the box, so it falls back to hexadecimal.
    return index >= 0 ? box->itemText(index) : FieldCodec::shownText(widget, stored, values);
}

void CheckCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    const int64_t value = unsignedNumber(stored);
    // Under WhenOne only exactly 1 ticks the box, so a stored 2 shows unticked; under WhenNotZero
    // the same 2 shows ticked.
    as<QCheckBox>(widget)->setChecked(checked == Checked::WhenOne ? value == 1 : value != 0);
}

std::optional<QByteArray> CheckCodec::take(const QWidget* widget, const QByteArray& stored,
                                           const DeviceValues&) const
{
    // Only 1 or 0 is ever written, so a stored 2 shown ticked under WhenNotZero comes back as 1.
    return sameSize(as<QCheckBox>(widget)->isChecked() ? 1 : 0, stored);
}

QVariant CheckCodec::shownState(const QWidget* widget) const
{
    return as<QCheckBox>(widget)->isChecked();
}

QString CheckCodec::shownText(const QWidget*, const QByteArray& stored, const DeviceValues&) const
{
    const int64_t value = unsignedNumber(stored);
    return checkedText(checked == Checked::WhenOne ? value == 1 : value != 0);
}

void DecimalEditCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    // Shown unsigned, so a one-byte 0xFF reads 255.
    as<QLineEdit>(widget)->setText(QString::number(unsignedNumber(stored)));
}

std::optional<QByteArray> DecimalEditCodec::take(const QWidget* widget, const QByteArray& stored,
                                                 const DeviceValues&) const
{
    // The text is trimmed so that spaces around the digits still parse.
    const QString text = as<QLineEdit>(widget)->text().trimmed();
    bool isNumber = false;
    const qlonglong value = text.toLongLong(&isNumber);
    if (isNumber)
        return sameSize(value, stored);
    // Digits beyond what any number holds are still the largest value.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // Worked cases: 99999999999999999999 overflows toLongLong and stores INT64_MAX, while an empty
    // text or 12a stores 0.
    return sameSize(digits.match(text).hasMatch() ? INT64_MAX : 0, stored);
}

QVariant DecimalEditCodec::shownState(const QWidget* widget) const
{
    // The untrimmed text is the state, so adding a space counts as a change.
    return as<QLineEdit>(widget)->text();
}

QString DecimalEditCodec::shownText(const QWidget*, const QByteArray& stored,
                                    const DeviceValues&) const
{
    return QString::number(unsignedNumber(stored));
}

void SpinCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    // The value is clamped to int's range before the cast; the spin box then keeps it within its
    // own minimum and maximum.
    as<QSpinBox>(widget)->setValue(
        int(std::clamp<int64_t>(unsignedNumber(stored), INT_MIN, INT_MAX)));
}

std::optional<QByteArray> SpinCodec::take(const QWidget* widget, const QByteArray& stored,
                                          const DeviceValues&) const
{
    // value() is already an int within the box's range, so it is encoded as it stands.
    return sameSize(as<QSpinBox>(widget)->value(), stored);
}

QVariant SpinCodec::shownState(const QWidget* widget) const
{
    return as<QSpinBox>(widget)->value();
}

QString SpinCodec::shownText(const QWidget* widget, const QByteArray& stored,
                             const DeviceValues&) const
{
    // Formats the stored number the way the box would show it, for example prefix # and 1234 give
    // #1234.
    return spinText(as<QSpinBox>(widget), spinLocale(widget).toString(unsignedNumber(stored)));
}

void ScaledSpinCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    // For example, divisor 10 and stored 235 show 23.5; the box rounds the result to its own
    // number of decimals.
    as<QDoubleSpinBox>(widget)->setValue(double(unsignedNumber(stored)) / divisor);
}

// For example, 0.29 with divisor 100 multiplies to 28.999999999999996, which qRound64 turns into
// 29 where a cast would give 28.
std::optional<QByteArray> ScaledSpinCodec::take(const QWidget* widget, const QByteArray& stored,
                                                const DeviceValues&) const
{
    // Rounded, not cut: the shown value's binary fraction lies just below or above
    // the number it stands for.
    return sameSize(qRound64(as<QDoubleSpinBox>(widget)->value() * divisor), stored);
}

QVariant ScaledSpinCodec::shownState(const QWidget* widget) const
{
    return as<QDoubleSpinBox>(widget)->value();
}

QString ScaledSpinCodec::shownText(const QWidget* widget, const QByteArray& stored,
                                   const DeviceValues&) const
{
    const auto* spin = as<QDoubleSpinBox>(widget);
    const double value = double(unsignedNumber(stored)) / divisor;
    // Uses the box's own decimals, so stored 1234 with divisor 100 and one decimal reads 12.3.
    return spinText(spin, spinLocale(widget).toString(value, 'f', spin->decimals()));
}

void SliceCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const
{
    // The inner codec sees only the slice; mid returns fewer bytes, or none, when stored ends
    // before offset + size.
    field.show(widget, stored.mid(offset, size), values);
}

std::optional<QByteArray> SliceCodec::take(const QWidget* widget, const QByteArray& stored,
                                           const DeviceValues& values) const
{
    // A parameter shorter than offset + size returns nothing, so it is never lengthened or partly
    // written.
    const std::optional<QByteArray> part = field.take(widget, stored.mid(offset, size), values);
    if (!part || stored.size() < offset + size)
        return std::nullopt;
    QByteArray whole = stored;
    // Bytes outside the slice are kept: with 4 stored bytes, offset 2 and size 2, bytes 0 and 1
    // stay and bytes 2 and 3 take the part.
    whole.replace(offset, size, *part);
    return whole;
}

QVariant SliceCodec::shownState(const QWidget* widget) const
{
    // Only the inner widget's state counts, since this codec adds no display of its own.
    return field.shownState(widget);
}

QString SliceCodec::shownText(const QWidget* widget, const QByteArray& stored,
                              const DeviceValues& values) const
{
    return field.shownText(widget, stored.mid(offset, size), values);
}

void BitsCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    // Any bit of the mask ticks the box: mask 0x06 with stored 0x04 shows ticked.
    as<QCheckBox>(widget)->setChecked((uint64_t(unsignedNumber(stored)) & mask) != 0);
}

std::optional<QByteArray> BitsCodec::take(const QWidget* widget, const QByteArray& stored,
                                          const DeviceValues&) const
{
    // The mask's bits are cleared, then all set when the box is ticked: with stored 0x04 and mask
    // 0x06, ticked gives 0x06 and unticked gives 0x00.
    uint64_t value = uint64_t(unsignedNumber(stored)) & ~mask;
    if (as<QCheckBox>(widget)->isChecked())
        value |= mask;
    QByteArray bytes = stored;
    // Written least significant byte first over stored's own bytes, so the width stays and any
    // bytes past the eighth are kept.
    for (int i = 0; i < bytes.size() && i < 8; ++i)
        bytes[i] = char(uint8_t(value >> (8 * i)));
    return bytes;
}

QVariant BitsCodec::shownState(const QWidget* widget) const
{
    return as<QCheckBox>(widget)->isChecked();
}

QString BitsCodec::shownText(const QWidget*, const QByteArray& stored, const DeviceValues&) const
{
    // Uses the same rule as show, so the text agrees with the box.
    return checkedText((uint64_t(unsignedNumber(stored)) & mask) != 0);
}

void CorrectionEditCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    // A correction typed for the values shown before does not fit new ones.
    widget->setProperty(CorrectionBase, stored);
    as<QLineEdit>(widget)->clear();
}

std::optional<QByteArray> CorrectionEditCodec::take(const QWidget* widget, const QByteArray& stored,
                                                    const DeviceValues& values) const
{
    const QVariant base = widget->property(CorrectionBase);
    // The base is the bytes last shown; before any show, it is the current stored value.
    const QByteArray start = base.isValid() ? base.toByteArray() : stored;
    const QString text = as<QLineEdit>(widget)->text().trimmed();
    // The measured value comes from another parameter in values, looked up by measuredStateId and
    // read unsigned.
    const int64_t measured =
        StoredParameter::decode(StoredParameter::bytes(values, measuredStateId), false);
    bool isNumber = false;
    const int wanted = text.toInt(&isNumber);
    // Without a number, or with a measured value at or below minimumMeasured, take returns the
    // base unchanged.
    if (!isNumber || measured <= minimumMeasured)
        return start;
    // For example, measured 118 and typed 120 give a step of 2; a step beyond ±maximumStep leaves
    // the base as it is.
    const int64_t step = wanted - measured;
    if (step < -maximumStep || step > maximumStep)
        return start;
    // Byte arithmetic: the correction wraps like the device's own counter.
    QByteArray corrected = start;
    if (!corrected.isEmpty())
        corrected[0] = char(uint8_t(uint8_t(corrected.at(0)) + uint8_t(int8_t(step))));
    return corrected;
}

QVariant CorrectionEditCodec::shownState(const QWidget* widget) const
{
    // The typed text is the state, since the edit shows nothing else.
    return as<QLineEdit>(widget)->text();
}
