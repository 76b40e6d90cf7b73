#include "params/core/DeviceCatalogue.h"
#include "params/core/DeviceParameterMap.h"
#include "params/core/DeviceStateMap.h"
#include "params/core/DeviceValues.h"
#include "tests/params/HubSettingsTest.h"
#include "tests/params/KeysAndPlanTest.h"
#include "tests/params/ModbusRequestsTest.h"
#include "tests/params/SettingsChangesTest.h"
#include "tests/params/SettingsListsTest.h"
#include "tests/params/SettingsProfileTest.h"
#include "tests/params/UserDataTest.h"
#include "tests/support/RunTestClasses.h"

#include <QtTest>
#include <vector>

namespace {

// The settings a settings block for this model would carry, in registry row order.
std::vector<uint16_t> packedSettings(uint8_t deviceCode)
{
    std::vector<uint16_t> ids;
    for (uint16_t position = 0; GetParamSize(position) != 0; ++position) {
        if (GetParamKind(position) == Setting && IsParamOfDevice(deviceCode, GetParamId(position)))
            ids.push_back(GetParamId(position));
    }
    return ids;
}

int64_t readValue(const DeviceValues& values, uint16_t id, bool isSigned)
{
    const uint16_t position = GetParamIndex(id);
    const uint8_t* bytes = GetParamStorage(values, position);
    uint64_t value = 0;
    const int size = GetParamSize(position);
    for (int i = 0; i < size; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    if (isSigned && size < 8 && (value >> (8 * size - 1)) & 1)
        return static_cast<int64_t>(value) - (int64_t{1} << (8 * size));
    return static_cast<int64_t>(value);
}

} // namespace

class TestParams : public QObject
{
    Q_OBJECT

private slots:
    void walkVisitsEveryRow();
    void rows_data();
    void rows();
    void unknownIdHasNoRow_data();
    void unknownIdHasNoRow();
    void storageDoesNotOverlap();
    void sharedTemperatureByte();
    void defaults_data();
    void defaults();
    void defaultsLeaveStateAlone();
    void mapBlocksInOrder();
    void settingsPerModel_data();
    void settingsPerModel();
    void packingSelection_data();
    void packingSelection();
    void unmappedSettingsNeverPacked();
    void statePerModel_data();
    void statePerModel();
    void catalogueLists_data();
    void catalogueLists();
};

void TestParams::walkVisitsEveryRow()
{
    uint16_t position = 0;
    while (GetParamSize(position) != 0)
        ++position;
    QCOMPARE(position, ParameterRegistryRows);
    QCOMPARE(GetParamId(position), uint16_t{0});
    DeviceValues values;
    QVERIFY(GetParamStorage(values, position) == nullptr);
    for (uint16_t p = 0; p < ParameterRegistryRows; ++p)
        QCOMPARE(GetParamKind(p), p < 114 ? uint8_t{Setting} : uint8_t{State});
}

void TestParams::rows_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("size");
    QTest::newRow("first") << 0 << 1 << 1;
    QTest::newRow("custom plan") << 1 << 2 << 69;
    QTest::newRow("parity before stop bits") << 34 << 37 << 1;
    QTest::newRow("stop bits") << 35 << 35 << 1;
    QTest::newRow("thresholds out of id order") << 74 << 78 << 1;
    QTest::newRow("user data") << 95 << 122 << 65;
    QTest::newRow("last setting") << 113 << 143 << 32;
    QTest::newRow("first state") << 114 << 1001 << 8;
    QTest::newRow("device address") << 119 << 1004 << 4;
    QTest::newRow("device type") << 122 << 1007 << 1;
    QTest::newRow("shared temperature") << 165 << 1052 << 1;
    QTest::newRow("power state") << 168 << 1060 << 1;
    QTest::newRow("meter list") << 176 << 1091 << 40;
    QTest::newRow("last") << 180 << 1095 << 2;
}

void TestParams::rows()
{
    QFETCH(int, position);
    QFETCH(int, id);
    QFETCH(int, size);
    const auto p = static_cast<uint16_t>(position);
    QCOMPARE(int(GetParamId(p)), id);
    QCOMPARE(int(GetParamSize(p)), size);
    QCOMPARE(int(GetParamIndex(static_cast<uint16_t>(id))), position);
    const ParameterDescriptor& row = GetParamTable()[position];
    QCOMPARE(int(row.id), id);
    DeviceValues values;
    QCOMPARE(GetParamStorage(values, p), values.ParameterStorage.data() + row.offset);
}

void TestParams::unknownIdHasNoRow_data()
{
    QTest::addColumn<int>("id");
    for (int id : {0, 36, 50, 144, 201, 202, 203, 1000, 1063, 1090, 1096, 65535})
        QTest::newRow(qPrintable(QString::number(id))) << id;
}

void TestParams::unknownIdHasNoRow()
{
    QFETCH(int, id);
    const uint16_t position = GetParamIndex(static_cast<uint16_t>(id));
    QCOMPARE(position, InvalidParamPosition);
    QCOMPARE(GetParamSize(position), uint8_t{0});
    QCOMPARE(GetParamKind(position), uint8_t{0});
    QCOMPARE(GetParamId(position), uint16_t{0});
    DeviceValues values;
    QVERIFY(GetParamStorage(values, position) == nullptr);
    QVERIFY(GetParamDefault(position).isEmpty());
}

void TestParams::storageDoesNotOverlap()
{
    std::vector<int> owner(ParameterStorageSize, -1);
    for (uint16_t p = 0; p < ParameterRegistryRows; ++p) {
        QVERIFY(GetParamIndex(GetParamId(p)) == p); // ids are unique
        const size_t offset = GetParamTable()[p].offset;
        QVERIFY(offset + GetParamSize(p) <= ParameterStorageSize);
        for (size_t i = offset; i < offset + GetParamSize(p); ++i) {
            if (owner[i] >= 0) {
                QCOMPARE(GetParamId(p), uint16_t{1052});
                QCOMPARE(GetParamId(static_cast<uint16_t>(owner[i])), uint16_t{1018});
            }
            owner[i] = p;
        }
    }
}

void TestParams::sharedTemperatureByte()
{
    DeviceValues values;
    uint8_t* temperature = GetParamStorage(values, GetParamIndex(1018));
    uint8_t* alias = GetParamStorage(values, GetParamIndex(1052));
    *alias = 0xF6;
    QCOMPARE(*temperature, uint8_t{0xF6});
    *temperature = 21;
    QCOMPARE(*alias, uint8_t{21});
}

void TestParams::defaults_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<qint64>("value");
    QTest::newRow("frequency plan") << 1 << false << qint64(2);
    QTest::newRow("join delay") << 7 << false << qint64(5);
    QTest::newRow("reserved word") << 11 << false << qint64(65535);
    QTest::newRow("transmission period") << 16 << false << qint64(4);
    QTest::newRow("serial time-out") << 21 << false << qint64(100);
    QTest::newRow("meter address") << 22 << false << qint64(0);
    QTest::newRow("m-bus speed") << 32 << false << qint64(6);
    QTest::newRow("low temperature") << 80 << true << qint64(-40);
    QTest::newRow("high temperature") << 81 << true << qint64(85);
    QTest::newRow("lte bands") << 94 << false << qint64(26);
    QTest::newRow("modbus time-out") << 112 << false << qint64(100);
    QTest::newRow("low light") << 117 << false << qint64(10);
    QTest::newRow("high light") << 118 << false << qint64(10000);
    QTest::newRow("low co2") << 119 << false << qint64(0);
    QTest::newRow("high co2") << 120 << false << qint64(2000);
    QTest::newRow("noise") << 116 << false << qint64(110);
    QTest::newRow("devaddr") << 61 << false << qint64(0);
}

void TestParams::defaults()
{
    QFETCH(int, id);
    QFETCH(bool, isSigned);
    QFETCH(qint64, value);
    DeviceValues values;
    values.ParameterStorage.fill(0x5A);
    SetDefaultSettings(values);
    QCOMPARE(readValue(values, static_cast<uint16_t>(id), isSigned), value);
    QCOMPARE(readValue(DefaultValues(), static_cast<uint16_t>(id), isSigned), value);
}

void TestParams::defaultsLeaveStateAlone()
{
    DeviceValues values;
    values.ParameterStorage.fill(0x5A);
    SetDefaultSettings(values);
    const DeviceValues defaults = DefaultValues();
    for (uint16_t p = 0; p < ParameterRegistryRows; ++p) {
        const uint8_t* bytes = GetParamStorage(values, p);
        if (GetParamKind(p) == State) // a fresh owner starts with no state
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(GetParamStorage(defaults, p)),
                                GetParamSize(p)),
                     QByteArray(GetParamSize(p), '\0'));
        const bool zeroSetting = GetParamSize(p) > 4 && GetParamKind(p) == Setting;
        for (int i = 0; i < GetParamSize(p); ++i) {
            if (GetParamKind(p) == State)
                QCOMPARE(bytes[i], uint8_t{0x5A});
            else if (zeroSetting) // keys, plans, texts: zero-filled
                QCOMPARE(bytes[i], uint8_t{0});
        }
    }
}

void TestParams::mapBlocksInOrder()
{
    const std::vector<uint8_t> order = {1,  2,  10, 26, 3,  4,  6,  7,  8,  9,  14, 11, 12,
                                        13, 16, 50, 28, 18, 19, 21, 29, 24, 27, 30, 37};
    std::vector<uint8_t> seen;
    for (int row = 0; row < DeviceParameterMapRows; ++row) {
        const DeviceParameterMapRow& r = DeviceParameterMap[size_t(row)];
        QVERIFY(r.deviceCode != 0);
        QCOMPARE(r.reserved, uint8_t{0});
        if (seen.empty() || seen.back() != r.deviceCode)
            seen.push_back(r.deviceCode);
        const uint16_t position = GetParamIndex(r.id);
        QVERIFY2(position != InvalidParamPosition, "mapped id is in the registry");
        QCOMPARE(GetParamKind(position), uint8_t{Setting});
    }
    QCOMPARE(seen, order); // one contiguous block per code
    const DeviceParameterMapRow& end = DeviceParameterMap[DeviceParameterMapRows];
    QVERIFY(end.deviceCode == 0 && end.reserved == 0 && end.id == 0);
}

void TestParams::settingsPerModel_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("count");
    const QList<QPair<int, int>> models = {
        {1, 26},  {2, 26},  {3, 49},  {4, 49},  {5, 0},   {6, 33},  {7, 23},  {8, 21},
        {9, 25},  {10, 27}, {11, 20}, {12, 19}, {13, 16}, {14, 31}, {15, 0},  {16, 18},
        {18, 22}, {19, 21}, {20, 0},  {21, 33}, {23, 0},  {24, 18}, {25, 0},  {26, 27},
        {27, 28}, {28, 16}, {29, 41}, {30, 26}, {31, 0},  {36, 0},  {37, 30}, {40, 0},
        {45, 0},  {46, 0},  {47, 0},  {50, 18}, {0, 0},   {255, 0}};
    for (const auto& [code, count] : models)
        QTest::newRow(qPrintable(QString::number(code))) << code << count;
}

void TestParams::settingsPerModel()
{
    QFETCH(int, code);
    QFETCH(int, count);
    int rows = 0;
    for (int row = 0; row < DeviceParameterMapRows; ++row)
        rows += DeviceParameterMap[size_t(row)].deviceCode == code;
    QCOMPARE(rows, count);
    QCOMPARE(int(packedSettings(static_cast<uint8_t>(code)).size()), count);
}

void TestParams::packingSelection_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("absent");
    QTest::addColumn<QList<int>>("present");
    QTest::newRow("GX3") << 28 << QList<int>{16, 49} << QList<int>{1, 10, 55, 57, 61};
    QTest::newRow("IR10") << 12 << QList<int>{49} << QList<int>{16, 124};
    QTest::newRow("SM10") << 13 << QList<int>{49, 55} << QList<int>{16};
    QTest::newRow("LX9") << 19 << QList<int>{55} << QList<int>{16, 49, 127};
    QTest::newRow("DLX1") << 30 << QList<int>{49} << QList<int>{99, 131};
}

void TestParams::packingSelection()
{
    QFETCH(int, code);
    QFETCH(QList<int>, absent);
    QFETCH(QList<int>, present);
    const std::vector<uint16_t> ids = packedSettings(static_cast<uint8_t>(code));
    for (int id : absent)
        QVERIFY2(std::find(ids.begin(), ids.end(), id) == ids.end(),
                 qPrintable(QString::number(id)));
    for (int id : present)
        QVERIFY2(std::find(ids.begin(), ids.end(), id) != ids.end(),
                 qPrintable(QString::number(id)));
    // Packing goes in registry row order: 37 (row 34) comes before 35 (row 35).
    QVERIFY(std::is_sorted(ids.begin(), ids.end(), [](uint16_t a, uint16_t b) {
        return GetParamIndex(a) < GetParamIndex(b);
    }));
}

void TestParams::unmappedSettingsNeverPacked()
{
    QCOMPARE(packedSettings(GZE1_V2), packedSettings(GZE1));
    for (int code = 0; code < 256; ++code) {
        for (uint16_t id : packedSettings(static_cast<uint8_t>(code))) {
            QVERIFY(id != 11 && id != 45 && id != 46 && id != 47 && id != 98);
            QVERIFY(id < 1001);
        }
    }
}

void TestParams::statePerModel_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lastId");
    const QList<std::array<int, 3>> models = {
        {1, 28, 1048},  {2, 30, 1048},  {10, 30, 1048}, {26, 30, 1048}, {3, 26, 1048},
        {4, 26, 1048},  {6, 22, 1048},  {9, 22, 1048},  {28, 22, 1048}, {7, 22, 1048},
        {8, 24, 1050},  {11, 23, 1051}, {12, 21, 1048}, {13, 21, 1048}, {14, 21, 1048},
        {16, 23, 1048}, {50, 23, 1048}, {18, 25, 1048}, {19, 28, 1048}, {21, 26, 1021},
        {24, 19, 1048}, {27, 27, 1053}, {29, 28, 1048}, {30, 31, 1061}, {37, 29, 1095},
        {5, 0, 0},      {15, 0, 0},     {20, 0, 0},     {40, 0, 0},     {47, 0, 0}};
    for (const auto& m : models)
        QTest::newRow(qPrintable(QString::number(m[0]))) << m[0] << m[1] << m[2];
}

void TestParams::statePerModel()
{
    QFETCH(int, code);
    QFETCH(int, count);
    QFETCH(int, lastId);
    QList<int> ids;
    for (const DeviceStateMapRow& row : DeviceStateMap) {
        if (row.deviceCode == code)
            ids.append(row.id);
    }
    QCOMPARE(ids.size(), count);
    if (count == 0)
        return;
    QCOMPARE(ids.first(), 1001);
    QCOMPARE(ids.last(), lastId);
    for (int id : ids) {
        const uint16_t position = GetParamIndex(static_cast<uint16_t>(id));
        QVERIFY(position != InvalidParamPosition);
        QCOMPARE(GetParamKind(position), uint8_t{State});
    }
}

void TestParams::catalogueLists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("config first") << 0 << 1 << 1 << "Quelt PK-20";
    QTest::newRow("config PK-44") << 0 << 6 << 26 << "Quelt PK-44";
    QTest::newRow("config MR-61") << 0 << 7 << 6 << "Quelt MR-61";
    QTest::newRow("config GZE") << 0 << 16 << 16 << "Quelt GZHE/GZGE";
    QTest::newRow("config last") << 0 << 23 << 37 << "Quelt Kivo-MU10";
    QTest::newRow("production RX") << 1 << 2 << 5 << "Quelt PK-20.RX";
    QTest::newRow("production ORBA") << 1 << 3 << 46 << "Quelt PK-20.ORBA";
    QTest::newRow("production MR61") << 1 << 7 << 6 << "Quelt MR61";
    QTest::newRow("production ZENT") << 1 << 25 << 31 << "Quelt TK-50 ZENT";
    QTest::newRow("production last") << 1 << 26 << 37 << "Quelt Kivo-MU10";
    QTest::newRow("meter first") << 2 << 1 << 45 << QString::fromUtf8("СпБЗИП 272x");
    QTest::newRow("meter topaz") << 2 << 4 << 42 << QString::fromUtf8("ТОПАЗ 10x");
    QTest::newRow("meter last") << 2 << 6 << 44 << QString::fromUtf8("Меркурий 238");
}

void TestParams::catalogueLists()
{
    QFETCH(int, list);
    QFETCH(int, position);
    QFETCH(int, code);
    QFETCH(QString, name);
    const DeviceModelEntry* entries[] = {ConfigurationModelList.data(), ProductionModelList.data(),
                                         MeterVariantList.data()};
    const DeviceModelEntry& entry = entries[list][position - 1];
    QCOMPARE(int(entry.code), code);
    QCOMPARE(QString::fromUtf8(entry.name), name);
    if (list == 0)
        QCOMPARE(QString::fromUtf8(DeviceModelName(entry.code)), name);
}

// The registry and catalogue, then the settings lists and the encodings of the pages.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    TestParams params;
    SettingsListsTest settingsLists;
    ModbusRequestsTest modbusRequests;
    UserDataTest userData;
    HubSettingsTest hubSettings;
    SettingsProfileTest settingsProfile;
    KeysAndPlanTest keysAndPlan;
    SettingsChangesTest settingsChanges;
    return RunTestClasses::run({&params, &settingsLists, &modbusRequests, &userData, &hubSettings,
                                &settingsProfile, &keysAndPlan, &settingsChanges},
                               argc, argv);
}

#include "test_params.moc"
