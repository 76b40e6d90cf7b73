#include "tests/params/SettingsProfileTest.h"

#include "params/core/DeviceCatalogue.h"
#include "params/core/DeviceValues.h"
#include "params/core/ModelParameters.h"
#include "params/core/SettingsProfile.h"
#include "params/core/StoredParameter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

QJsonObject params(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object().value(QStringLiteral("params")).toObject();
}

} // namespace

void SettingsProfileTest::savedWithoutIdentity()
{
    DeviceValues values = DefaultValues();
    QVERIFY(StoredParameter::store(values, 57, QByteArray::fromHex("0102030405060708")));
    const QByteArray saved = SettingsProfile::save(values, PK28_485);
    QCOMPARE(QJsonDocument::fromJson(saved).object().value("model").toInt(), int(PK28_485));
    const QJsonObject savedValues = params(saved);
    QCOMPARE(savedValues.size(), ModelSettingIds(PK28_485).size() - 5);
    for (const char* identity : {"57", "58", "59", "60", "61"})
        QVERIFY2(!savedValues.contains(QLatin1String(identity)), identity);
    QCOMPARE(savedValues.value("113").toString().size(), 60);
    QCOMPARE(savedValues.value("21").toString(), QStringLiteral("6400"));

    // The hub's cellular password stays on the device too: a profile holds no secret.
    QVERIFY(StoredParameter::store(values, 76, QByteArray("secret").leftJustified(30, '\0')));
    const QJsonObject hub = params(SettingsProfile::save(values, HB5));
    QVERIFY(!hub.isEmpty());
    QVERIFY(!hub.contains(QLatin1String("76")));
}

void SettingsProfileTest::loadsWhatWasSaved()
{
    DeviceValues saving = DefaultValues();
    QVERIFY(StoredParameter::store(saving, 93, QByteArray(40, char(0x5A))));
    QVERIFY(StoredParameter::store(saving, 66, QByteArray("broker").leftJustified(16, '\0')));
    const QByteArray saved = SettingsProfile::save(saving, HB6);
    DeviceValues loading = DefaultValues();
    SettingsProfile::Refusal refusal;
    const auto profile = SettingsProfile::load(saved, HB6, &refusal);
    QVERIFY(profile);
    QVERIFY(profile->ignoredIdentity.isEmpty());
    ParameterJson::store(loading, profile->settings);
    QCOMPARE(ParameterJson::storedBytes(loading, 93), QByteArray(40, char(0x5A)));
    QCOMPARE(ParameterJson::storedBytes(loading, 66).left(7), QByteArray("broker\0", 7));
}

void SettingsProfileTest::identityIgnored()
{
    const QByteArray document = R"({"model": 21, "params": {"64": "01", "76": ")" +
                                QByteArray(60, '0') + R"(", "58": ")" + QByteArray(32, 'F') +
                                R"(", "57": "0102030405060708"}})";
    SettingsProfile::Refusal refusal;
    const auto profile = SettingsProfile::load(document, HB5, &refusal);
    QVERIFY(profile);
    QCOMPARE(profile->ignoredIdentity, (QVector<uint16_t>{57, 58, 76}));
    QCOMPARE(profile->settings.values.size(), 1);
    QCOMPARE(profile->settings.values.first().first, uint16_t(64));
}

void SettingsProfileTest::refused_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("otherModel");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("detail");

    using P = ParameterJson::Problem;
    QTest::newRow("another model")
        << QByteArray(R"({"model": 2, "params": {"16": "01"}})") << 2 << -1 << "";
    QTest::newRow("another model, with settings this one lacks")
        << QByteArray(R"({"model": 29, "params": {"93": "00"}})") << 29 << -1 << "";
    QTest::newRow("unknown id") << QByteArray(R"({"model": 1, "params": {"93": "00"}})") << 0
                                << int(P::NotASetting) << "93";
    QTest::newRow("state value") << QByteArray(R"({"params": {"1019": "10"}})") << 0
                                 << int(P::NotASetting) << "1019";
    QTest::newRow("value too long")
        << QByteArray(R"({"params": {"55": "4C0100"}})") << 0 << int(P::WrongValue) << "55";
    QTest::newRow("value too short")
        << QByteArray(R"({"params": {"16": ""}})") << 0 << int(P::WrongValue) << "16";
    QTest::newRow("not JSON") << QByteArray("16=01") << 0 << int(P::NotJson) << "";
    QTest::newRow("no params") << QByteArray(R"({"model": 1})") << 0 << int(P::NotSettings) << "";
    QTest::newRow("bad model") << QByteArray(R"({"model": "PK-20", "params": {}})") << 0
                               << int(P::BadModel) << "";
    // Found by fuzzing: Qt's parser of an object that repeats a key.
    QTest::newRow("repeated key") << QByteArray(R"({"params":{"":""},"params":{"x":"01"}})") << 0
                                  << int(P::NotASetting) << "";
    QTest::newRow("larger than any settings document")
        << "{\"params\": {\"16\": \"" + QByteArray(2 * 1024 * 1024, '0') + "\"}}" << 0
        << int(P::TooLarge) << "";
}

void SettingsProfileTest::refused()
{
    QFETCH(QByteArray, document);
    QFETCH(int, otherModel);
    QFETCH(int, kind);
    QFETCH(QString, detail);

    SettingsProfile::Refusal refusal;
    QVERIFY(!SettingsProfile::load(document, PK20, &refusal));
    QCOMPARE(int(refusal.otherModel), otherModel);
    QCOMPARE(refusal.problem.has_value(), kind >= 0);
    if (refusal.problem) {
        QCOMPARE(int(refusal.problem->kind), kind);
        if (!detail.isEmpty())
            QCOMPARE(refusal.problem->detail, detail);
    }
}

void SettingsProfileTest::secondGasMeterCodeIsTheFirst()
{
    SettingsProfile::Refusal refusal;
    const DeviceValues values = DefaultValues();
    QVERIFY(SettingsProfile::load(SettingsProfile::save(values, GZE1_V2), GZE1, &refusal));
    QVERIFY(SettingsProfile::load(SettingsProfile::save(values, GZE1), GZE1_V2, &refusal));
}

// A document read without a model is checked for its form only; storing it never
// writes past a parameter's bytes nor under an id the registry does not hold.
void SettingsProfileTest::storeSkipsUnknownIdsAndSizes()
{
    ParameterJson::Problem problem;
    const auto file = ParameterJson::parseSettings(
        R"({"params": {"999": "00", "16": "0102", "57": "0102"}})", std::nullopt, &problem);
    QVERIFY(file);
    DeviceValues values = DefaultValues();
    const DeviceValues before = values;
    ParameterJson::store(values, *file);
    QVERIFY(values.ParameterStorage == before.ParameterStorage);
}
