#include "tests/app/FieldCodecsTest.h"

#include "params/core/DeviceValues.h"
#include "params/widgets/FieldCodecs.h"
#include "params/widgets/ModbusFieldCodecs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>
#include <memory>

namespace {

// A field of each kind, holding a value of its own that shownText must leave alone.
struct ShownField
{
    std::unique_ptr<QWidget> widget;
    const FieldCodec* codec;
};

ShownField shownField(const QString& kind)
{
    static const DecimalEditCodec decimal;
    static const ComboDataCodec box(ComboDataCodec::Missing::ClearSelection);
    static const CheckCodec check;
    static const SpinCodec spin;
    static const ScaledSpinCodec hundredths(100);
    static const SliceCodec slice(1, 2, decimal);
    static const BitsCodec bits(0x0004);
    static const TextCodec text(true);
    static const QMap<QString, const FieldCodec*> codecs = {{"box", &box},
                                                            {"check", &check},
                                                            {"decimal", &decimal},
                                                            {"spin", &spin},
                                                            {"hundredths", &hundredths},
                                                            {"slice", &slice},
                                                            {"bits", &bits},
                                                            {"text", &text}};
    std::unique_ptr<QWidget> widget;
    if (kind == "box") {
        auto* items = new QComboBox;
        items->addItem("one hour", 1);
        items->addItem("two hours", 2);
        widget.reset(items);
    } else if (kind == "spin") {
        auto* number = new QSpinBox;
        number->setSuffix(" min");
        number->setValue(3);
        widget.reset(number);
    } else if (kind == "hundredths") {
        auto* number = new QDoubleSpinBox;
        number->setLocale(QLocale::c());
        number->setDecimals(2);
        number->setMaximum(42949672.95);
        widget.reset(number);
    } else if (kind == "check" || kind == "bits") {
        widget = std::make_unique<QCheckBox>();
    } else {
        widget = std::make_unique<QLineEdit>("typed");
    }
    return {std::move(widget), codecs.value(kind)};
}

} // namespace

void FieldCodecsTest::comboBox_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("taken"); // empty: nothing to store

    QTest::newRow("listed") << false << false << QByteArray("02") << 1 << QByteArray("02");
    QTest::newRow("signed") << true << true << QByteArray("ff") << 0 << QByteArray("ff");
    QTest::newRow("unlisted, cleared") << false << false << QByteArray("09") << -1 << QByteArray();
    QTest::newRow("unlisted, kept") << true << false << QByteArray("09") << 2 << QByteArray("03");
    QTest::newRow("16 bits") << true << true << QByteArray("0300") << 2 << QByteArray("0300");
}

void FieldCodecsTest::comboBox()
{
    QFETCH(bool, keep);
    QFETCH(bool, isSigned);
    QFETCH(QByteArray, stored);
    QFETCH(int, index);
    QFETCH(QByteArray, taken);
    QComboBox box;
    box.addItem("minus one", -1);
    box.addItem("two", 2);
    box.addItem("three", 3);
    box.setCurrentIndex(2);
    const ComboDataCodec codec(keep ? ComboDataCodec::Missing::KeepSelection
                                    : ComboDataCodec::Missing::ClearSelection,
                               isSigned);
    const QByteArray bytes = QByteArray::fromHex(stored);
    codec.show(&box, bytes, DeviceValues());
    QCOMPARE(box.currentIndex(), index);
    const std::optional<QByteArray> value = codec.take(&box, bytes, DeviceValues());
    QCOMPARE(value ? value->toHex() : QByteArray(), taken);
}

void FieldCodecsTest::decimalEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("number") << "1234" << QByteArray("d204");
    QTest::newRow("blanks around") << " 12 " << QByteArray("0c00");
    QTest::newRow("empty") << "" << QByteArray("0000");
    QTest::newRow("not a number") << "12a" << QByteArray("0000");
    QTest::newRow("beyond 16 bits") << "99999" << QByteArray("ffff");
    QTest::newRow("beyond any number") << "123456789012345678901234" << QByteArray("ffff");
    QTest::newRow("negative") << "-5" << QByteArray("0000");
}

void FieldCodecsTest::decimalEdit()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QLineEdit edit;
    const DecimalEditCodec codec;
    codec.show(&edit, QByteArray::fromHex("3930"), DeviceValues());
    QCOMPARE(edit.text(), QString("12345"));
    edit.setText(text);
    QCOMPARE(codec.take(&edit, QByteArray(2, '\0'), DeviceValues())->toHex(), stored);
}

void FieldCodecsTest::hundredths_data()
{
    QTest::addColumn<double>("shown");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("12.34") << 12.34 << QByteArray("d2040000");
    QTest::newRow("0.01") << 0.01 << QByteArray("01000000");
    QTest::newRow("a million") << 1000000.0 << QByteArray("00e1f505");
    QTest::newRow("largest") << 42949672.95 << QByteArray("ffffffff");
}

// Every shown value is stored as the number it shows, large ones too.
void FieldCodecsTest::hundredths()
{
    QFETCH(double, shown);
    QFETCH(QByteArray, stored);
    QDoubleSpinBox spin;
    spin.setDecimals(2);
    spin.setMaximum(42949672.95);
    const ScaledSpinCodec codec(100);
    spin.setValue(shown);
    QCOMPARE(codec.take(&spin, QByteArray(4, '\0'), DeviceValues())->toHex(), stored);
    codec.show(&spin, QByteArray::fromHex(stored), DeviceValues());
    QCOMPARE(spin.value(), shown);
}

// Two fields of one parameter: each writes only its own bytes.
void FieldCodecsTest::slice()
{
    const DecimalEditCodec number;
    const SliceCodec second(1, 2, number);
    QLineEdit edit;
    const QByteArray stored = QByteArray::fromHex("aa3412bb");
    second.show(&edit, stored, DeviceValues());
    QCOMPARE(edit.text(), QString::number(0x1234));
    edit.setText("65535");
    QCOMPARE(second.take(&edit, stored, DeviceValues())->toHex(), QByteArray("aaffffbb"));
}

void FieldCodecsTest::bits_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QByteArray>("taken");

    QTest::newRow("set among others") << QByteArray("0501") << true << true << QByteArray("0501");
    QTest::newRow("cleared, others kept")
        << QByteArray("0501") << true << false << QByteArray("0101");
    QTest::newRow("set from clear") << QByteArray("0000") << false << true << QByteArray("0400");
}

void FieldCodecsTest::bits()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, checked);
    QFETCH(bool, check);
    QFETCH(QByteArray, taken);
    QCheckBox box;
    const BitsCodec codec(0x0004);
    const QByteArray bytes = QByteArray::fromHex(stored);
    codec.show(&box, bytes, DeviceValues());
    QCOMPARE(box.isChecked(), checked);
    box.setChecked(check);
    QCOMPARE(codec.take(&box, bytes, DeviceValues())->toHex(), taken);
}

void FieldCodecsTest::shownText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("text");

    QTest::newRow("box item") << "box" << QByteArray("02") << "two hours";
    QTest::newRow("box without the item") << "box" << QByteArray("09") << "09";
    QTest::newRow("check box on") << "check" << QByteArray("01") << "On";
    QTest::newRow("check box off") << "check" << QByteArray("00") << "Off";
    QTest::newRow("decimal edit") << "decimal" << QByteArray("3930") << "12345";
    QTest::newRow("spin box, its suffix") << "spin" << QByteArray("2500") << "37 min";
    QTest::newRow("hundredths") << "hundredths" << QByteArray("d2040000") << "12.34";
    QTest::newRow("hundredths, whole") << "hundredths" << QByteArray("00e1f505") << "1000000.00";
    QTest::newRow("slice") << "slice" << QByteArray("aa3412bb") << "4660";
    QTest::newRow("bits set") << "bits" << QByteArray("0501") << "On";
    QTest::newRow("bits clear") << "bits" << QByteArray("0101") << "Off";
    QTest::newRow("text") << "text" << QByteArray("6869000000") << "hi";
}

// The text a stored value would show, worked out without touching the field.
void FieldCodecsTest::shownText()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, stored);
    QFETCH(QString, text);
    const ShownField field = shownField(kind);
    const QVariant before = field.codec->shownState(field.widget.get());
    QCOMPARE(
        field.codec->shownText(field.widget.get(), QByteArray::fromHex(stored), DeviceValues()),
        text);
    QCOMPARE(field.codec->shownState(field.widget.get()), before);
}
