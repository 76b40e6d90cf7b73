#include "params/widgets/FieldCodecs.h"

#include "params/core/StoredParameter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QtMath>
#include <algorithm>
#include <climits>

namespace {

const char* const CorrectionBase = "queltCorrectionBase";

template <typename T> T* as(QWidget* widget)
{
    return qobject_cast<T*>(widget);
}

template <typename T> const T* as(const QWidget* widget)
{
    return qobject_cast<const T*>(widget);
}

int64_t unsignedNumber(const QByteArray& bytes)
{
    return StoredParameter::decode(bytes, false);
}

QByteArray sameSize(int64_t value, const QByteArray& stored, bool isSigned = false)
{
    return StoredParameter::encode(value, stored.size(), isSigned);
}

} // namespace

void ComboDataCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    auto* box = as<QComboBox>(widget);
    const int index = box->findData(int(StoredParameter::decode(stored, isSigned)));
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
    if (box->currentIndex() < 0 || !isNumber)
        return std::nullopt;
    return sameSize(value, stored, isSigned);
}

QVariant ComboDataCodec::shownState(const QWidget* widget) const
{
    return as<QComboBox>(widget)->currentIndex();
}

void CheckCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    const int64_t value = unsignedNumber(stored);
    as<QCheckBox>(widget)->setChecked(checked == Checked::WhenOne ? value == 1 : value != 0);
}

std::optional<QByteArray> CheckCodec::take(const QWidget* widget, const QByteArray& stored,
                                           const DeviceValues&) const
{
    return sameSize(as<QCheckBox>(widget)->isChecked() ? 1 : 0, stored);
}

QVariant CheckCodec::shownState(const QWidget* widget) const
{
    return as<QCheckBox>(widget)->isChecked();
}

void DecimalEditCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    as<QLineEdit>(widget)->setText(QString::number(unsignedNumber(stored)));
}

std::optional<QByteArray> DecimalEditCodec::take(const QWidget* widget, const QByteArray& stored,
                                                 const DeviceValues&) const
{
    const QString text = as<QLineEdit>(widget)->text().trimmed();
    bool isNumber = false;
    const qlonglong value = text.toLongLong(&isNumber);
    if (isNumber)
        return sameSize(value, stored);
    // Digits beyond what any number holds are still the largest value.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return sameSize(digits.match(text).hasMatch() ? INT64_MAX : 0, stored);
}

QVariant DecimalEditCodec::shownState(const QWidget* widget) const
{
    return as<QLineEdit>(widget)->text();
}

void SpinCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    as<QSpinBox>(widget)->setValue(
        int(std::clamp<int64_t>(unsignedNumber(stored), INT_MIN, INT_MAX)));
}

std::optional<QByteArray> SpinCodec::take(const QWidget* widget, const QByteArray& stored,
                                          const DeviceValues&) const
{
    return sameSize(as<QSpinBox>(widget)->value(), stored);
}

QVariant SpinCodec::shownState(const QWidget* widget) const
{
    return as<QSpinBox>(widget)->value();
}

void ScaledSpinCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    as<QDoubleSpinBox>(widget)->setValue(double(unsignedNumber(stored)) / divisor);
}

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

void SliceCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues& values) const
{
    field.show(widget, stored.mid(offset, size), values);
}

std::optional<QByteArray> SliceCodec::take(const QWidget* widget, const QByteArray& stored,
                                           const DeviceValues& values) const
{
    const std::optional<QByteArray> part = field.take(widget, stored.mid(offset, size), values);
    if (!part || stored.size() < offset + size)
        return std::nullopt;
    QByteArray whole = stored;
    whole.replace(offset, size, *part);
    return whole;
}

QVariant SliceCodec::shownState(const QWidget* widget) const
{
    return field.shownState(widget);
}

void BitsCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    as<QCheckBox>(widget)->setChecked((uint64_t(unsignedNumber(stored)) & mask) != 0);
}

std::optional<QByteArray> BitsCodec::take(const QWidget* widget, const QByteArray& stored,
                                          const DeviceValues&) const
{
    uint64_t value = uint64_t(unsignedNumber(stored)) & ~mask;
    if (as<QCheckBox>(widget)->isChecked())
        value |= mask;
    QByteArray bytes = stored;
    for (int i = 0; i < bytes.size() && i < 8; ++i)
        bytes[i] = char(uint8_t(value >> (8 * i)));
    return bytes;
}

QVariant BitsCodec::shownState(const QWidget* widget) const
{
    return as<QCheckBox>(widget)->isChecked();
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
    const QByteArray start = base.isValid() ? base.toByteArray() : stored;
    const QString text = as<QLineEdit>(widget)->text().trimmed();
    const int64_t measured =
        StoredParameter::decode(StoredParameter::bytes(values, measuredStateId), false);
    bool isNumber = false;
    const int wanted = text.toInt(&isNumber);
    if (!isNumber || measured <= minimumMeasured)
        return start;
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
    return as<QLineEdit>(widget)->text();
}
