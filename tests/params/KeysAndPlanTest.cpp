#include "tests/params/KeysAndPlanTest.h"

#include "params/core/CustomFrequencyPlan.h"
#include "params/core/HexText.h"
#include "params/core/LoRaWANKeys.h"
#include "params/core/ParameterIds.h"
#include "params/core/StoredParameter.h"

#include <QtTest>

using LoRaWANKeys::Field;

Q_DECLARE_METATYPE(QList<Field>)

namespace {

const QByteArrayList KeysBefore = {QByteArray(16, '1'), QByteArray(32, '2'), QByteArray(32, '4'),
                                   QByteArray(32, '3'), "55555555"};

// AppEUI, AppKey, AppSKey, NwkSKey, DevAddr: the order the keys are handled in.
const uint16_t KeyIds[] = {ParamId::AppEui, ParamId::AppKey, ParamId::AppSKey, ParamId::NwkSKey,
                           ParamId::DevAddr};

QByteArrayList storedKeys(const DeviceValues& values)
{
    QByteArrayList stored;
    for (uint16_t id : KeyIds)
        stored.append(StoredParameter::bytes(values, id).toHex());
    return stored;
}

} // namespace

void KeysAndPlanTest::init()
{
    for (int key = 0; key < 5; ++key)
        QVERIFY(
            StoredParameter::store(values, KeyIds[key], QByteArray::fromHex(KeysBefore.at(key))));
    QVERIFY(StoredParameter::store(values, ParamId::CustomFrequencyPlan,
                                   QByteArray(CustomFrequencyPlan::Size, '\0')));
}

void KeysAndPlanTest::hexDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hex");
    QTest::newRow("digits of both cases") << "0123456789abcdefABCDEF" << true;
    QTest::newRow("one digit") << "0" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("prefix") << "0x12" << false;
    QTest::newRow("sign") << "-12" << false;
    QTest::newRow("space before") << " 12" << false;
    QTest::newRow("space after") << "12 " << false;
    QTest::newRow("letter after F") << "12G" << false;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢") << false;
    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << false;
}

void KeysAndPlanTest::hexDigits()
{
    QFETCH(QString, text);
    QFETCH(bool, hex);
    QCOMPARE(IsHexDigits(text), hex);
}

void KeysAndPlanTest::keysLoaded()
{
    QVERIFY(
        StoredParameter::store(values, ParamId::AppEui, QByteArray::fromHex("70b3d57ed0001234")));
    QVERIFY(StoredParameter::store(values, ParamId::AppSKey,
                                   QByteArray::fromHex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf")));
    QVERIFY(StoredParameter::store(values, ParamId::DevAddr, QByteArray::fromHex("2b1a0000")));
    const LoRaWANKeys::Texts texts = LoRaWANKeys::Load(values);
    QCOMPARE(texts.appEui, QString("70B3D57ED0001234"));
    QCOMPARE(texts.appKey, QString(32, '2'));
    QCOMPARE(texts.appSKey, QString("A0A1A2A3A4A5A6A7A8A9AAABACADAEAF"));
    QCOMPARE(texts.nwkSKey, QString(32, '3'));
    QCOMPARE(texts.devAddr, QString("00001A2B"));
}

void KeysAndPlanTest::keysStored_data()
{
    QTest::addColumn<QStringList>("texts"); // AppEUI, AppKey, AppSKey, NwkSKey, DevAddr
    QTest::addColumn<QList<Field>>("refused");
    QTest::addColumn<QByteArrayList>("stored");

    const QStringList valid = {"70b3d57ed0001234", "000102030405060708090a0b0c0d0e0f",
                               "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF",
                               "f0e1d2c3b4a5968778695a4b3c2d1e0f", "1a2b"};
    const QByteArrayList validStored = {"70b3d57ed0001234", "000102030405060708090a0b0c0d0e0f",
                                        "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf",
                                        "f0e1d2c3b4a5968778695a4b3c2d1e0f", "2b1a0000"};
    const auto with = [](auto list, int field, const auto& value) {
        list[field] = value;
        return list;
    };

    QTest::newRow("valid, either case") << valid << QList<Field>{} << validStored;
    QTest::newRow("AppEUI of an odd digit count")
        << with(valid, 0, QString("70b3d57ed000123")) << QList<Field>{Field::AppEui}
        << with(validStored, 0, KeysBefore.at(0));
    QTest::newRow("AppKey one byte too long")
        << with(valid, 1, valid.at(1) + "10") << QList<Field>{Field::AppKey}
        << with(validStored, 1, KeysBefore.at(1));
    QTest::newRow("AppSKey not hexadecimal")
        << with(valid, 2, QString(31, 'A') + "G") << QList<Field>{Field::AppSKey}
        << with(validStored, 2, KeysBefore.at(2));
    QTest::newRow("NwkSKey with spaces")
        << with(valid, 3, QString("00 01 02 03 04 05 06 07 08 09 0a"))
        << QList<Field>{Field::NwkSKey} << with(validStored, 3, KeysBefore.at(3));
    QTest::newRow("DevAddr above 32 bits")
        << with(valid, 4, QString("100000000")) << QList<Field>{Field::DevAddr}
        << with(validStored, 4, KeysBefore.at(4));
    QTest::newRow("DevAddr with a prefix")
        << with(valid, 4, QString("0x1A2B")) << QList<Field>{Field::DevAddr}
        << with(validStored, 4, KeysBefore.at(4));
    QTest::newRow("DevAddr empty") << with(valid, 4, QString()) << QList<Field>{Field::DevAddr}
                                   << with(validStored, 4, KeysBefore.at(4));
    QTest::newRow("DevAddr of 32 digits with leading zeros")
        << with(valid, 4, QString(28, '0') + "1A2B") << QList<Field>{} << validStored;
    QTest::newRow("every field refused, in order")
        << QStringList{"", "00", "", "0", "-1"}
        << QList<Field>{Field::AppEui, Field::AppKey, Field::AppSKey, Field::NwkSKey,
                        Field::DevAddr}
        << KeysBefore;
}

void KeysAndPlanTest::keysStored()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<Field>, refused);
    QFETCH(QByteArrayList, stored);
    QCOMPARE(LoRaWANKeys::Store(values,
                                {texts.at(0), texts.at(1), texts.at(2), texts.at(3), texts.at(4)}),
             refused);
    QCOMPARE(storedKeys(values), stored);
}

// Join frequencies 1 to 3 sit where channels 1 to 3 would; channels 4 to 16
// follow, then the RX2 window; all little-endian.
void KeysAndPlanTest::planPlaces()
{
    CustomFrequencyPlan plan;
    QByteArray expected;
    for (int place = 0; place < 17; ++place) {
        const int offset = CustomFrequencyPlan::FrequencyOffsets[size_t(place)];
        QCOMPARE(offset, 4 * place);
        const uint32_t hz = 863000000u + uint32_t(place) * 100000u + 0x010203u;
        plan.setFrequency(offset, hz);
        QCOMPARE(plan.frequency(offset), hz);
        for (int shift : {0, 8, 16, 24})
            expected.append(char(hz >> shift));
    }
    plan.setRx2Datarate(6);
    expected.append('\6');
    QCOMPARE(plan.bytes().toHex(), expected.toHex());
    QCOMPARE(int(plan.rx2Datarate()), 6);
}

void KeysAndPlanTest::planOffsetsOutsideFrequencies()
{
    CustomFrequencyPlan plan;
    plan.setRx2Datarate(3);
    for (int offset : {-4, -1, 65, 66, 68, 69, 1000})
        plan.setFrequency(offset, 0xFFFFFFFFu);
    QCOMPARE(plan.bytes(), QByteArray(68, '\0') + '\3');
    QCOMPARE(plan.frequency(68), 0u);
    QCOMPARE(plan.frequency(-4), 0u);
}

void KeysAndPlanTest::planLoadedAndStored()
{
    CustomFrequencyPlan loaded = CustomFrequencyPlan::Load(values);
    QCOMPARE(loaded.bytes(), QByteArray(CustomFrequencyPlan::Size, '\0'));
    loaded.setFrequency(CustomFrequencyPlan::Rx2FrequencyOffset, 869525000);
    loaded.setRx2Datarate(0);
    loaded.setFrequency(4, 868300000);
    loaded.Store(values);
    QCOMPARE(StoredParameter::bytes(values, ParamId::CustomFrequencyPlan), loaded.bytes());
    const CustomFrequencyPlan again = CustomFrequencyPlan::Load(values);
    QCOMPARE(again.frequency(4), 868300000u);
    QCOMPARE(again.frequency(CustomFrequencyPlan::Rx2FrequencyOffset), 869525000u);
}

void KeysAndPlanTest::frequencyFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("hz");
    QTest::newRow("empty") << "" << 0u;
    QTest::newRow("zero") << "0" << 0u;
    QTest::newRow("nine digits") << "999999999" << 999999999u;
    QTest::newRow("leading zeros") << "0868100000" << 868100000u;
    QTest::newRow("largest") << "4294967295" << 4294967295u;
    QTest::newRow("beyond 32 bits") << "4294967296" << 0u;
    QTest::newRow("space before") << " 868100000" << 0u;
    QTest::newRow("sign") << "+868100000" << 0u;
    QTest::newRow("negative") << "-1" << 0u;
    QTest::newRow("letter") << "8681e5" << 0u;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٨٦٨") << 0u;
}

void KeysAndPlanTest::frequencyFromText()
{
    QFETCH(QString, text);
    QFETCH(uint, hz);
    QCOMPARE(CustomFrequencyPlan::frequencyFromText(text), uint32_t(hz));
    if (hz != 0)
        QCOMPARE(CustomFrequencyPlan::frequencyFromText(CustomFrequencyPlan::frequencyText(hz)),
                 uint32_t(hz));
}
