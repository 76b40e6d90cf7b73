#include "tests/ledger/NetworkExportTest.h"

#include "production/ledger/KeyLedger.h"
#include "production/ledger/KeyWrap.h"
#include "production/ledger/LedgerImportFile.h"
#include "production/ledger/LedgerUrl.h"
#include "production/ledger/NetworkServerExport.h"
#include "production/ledger/WrapKeyFile.h"
#include "tests/ledger/TtsCsvReader.h"
#include "tests/support/LedgerSamples.h"
#include "tests/support/TestPrograms.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using NetworkServerExport::ModelNames;

namespace {

const QString Application = QStringLiteral("0b6a4d43-8d53-4a3c-9b2e-5f1a2c3d4e5f");
const QString DeviceProfile = QStringLiteral("F3C2B1A0-1234-4ABC-8DEF-0123456789AB");
const QString Kek128 = QStringLiteral("000102030405060708090A0B0C0D0E0F");
const QString Kek256 =
    QStringLiteral("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F");

// Each device has a key of its own, so a key given to the wrong device shows.
QString keyOf(int number)
{
    return QStringLiteral("%1").arg(number, 2, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral("5A").repeated(15);
}

const QList<ProgrammedRecord> Records = {
    {QStringLiteral("70B3D5E75E000001"), QStringLiteral("ECECEFEBABABCCEE"), keyOf(1),
     QStringLiteral("0000000000000A01"), QStringLiteral("line-1"),
     QStringLiteral("2026-03-01T08:00:00.000Z")},
    {QStringLiteral("70B3D5E75E000002"), QStringLiteral("ECECEFEBABABCCEE"), keyOf(2),
     QStringLiteral("0000000000000A02"), QStringLiteral("line-2"),
     QStringLiteral("2026-03-01T08:01:00.000Z")},
    {QStringLiteral("70B3D5E75E0000AB"), QStringLiteral("70B3D57ED0000000"), keyOf(3),
     QStringLiteral("0000000000000A03"), QStringLiteral("line-1"),
     QStringLiteral("2026-03-01T08:02:00.000Z")},
};

// The third device ran at no station that recorded its model.
const ModelNames Models = {{QStringLiteral("70B3D5E75E000001"), QStringLiteral("Quelt PK-20")},
                           {QStringLiteral("70B3D5E75E000002"), QStringLiteral("Quelt Kivo-DW10")}};

QString expectedName(const ProgrammedRecord& record, const ModelNames& models)
{
    return models.contains(record.devEui) ? models.value(record.devEui) + ' ' + record.devEui
                                          : record.devEui;
}

QList<QJsonObject> jsonLines(const QString& text)
{
    QList<QJsonObject> objects;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        objects.append(QJsonDocument::fromJson(line.toUtf8()).object());
    return objects;
}

void checkTtsCsv(const QString& text, const QList<ProgrammedRecord>& records,
                 const ModelNames& models, const NetworkServerExport::TtsDeviceSettings& settings,
                 bool withKeys)
{
    QString header = QStringLiteral(
        "id;dev_eui;join_eui;name;frequency_plan_id;lorawan_version;lorawan_phy_version");
    if (withKeys)
        header += QStringLiteral(";app_key");
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), header);
    const TtsCsvRead read = readTtsCsv(text);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.devices.size(), records.size());
    for (int index = 0; index < records.size(); ++index) {
        const ProgrammedRecord& record = records.at(index);
        const TtsCsvDevice& device = read.devices.at(index);
        QCOMPARE(device.id, QStringLiteral("eui-") + record.devEui.toLower());
        QCOMPARE(device.devEui, record.devEui);
        QCOMPARE(device.joinEui, record.appEui);
        QCOMPARE(device.name, expectedName(record, models));
        QCOMPARE(device.frequencyPlan, settings.frequencyPlan);
        QCOMPARE(device.lorawanVersion, settings.lorawanVersion);
        QCOMPARE(device.phyVersion, settings.phyVersion);
        QCOMPARE(device.appKey, withKeys ? record.appKey : QString());
    }
    QCOMPARE(text.contains(records.first().appKey), withKeys);
}

// wrapKey empty: the key as it is.
void checkTtsJson(const QString& text, const QList<ProgrammedRecord>& records,
                  const ModelNames& models, const NetworkServerExport::TtsDeviceSettings& settings,
                  bool withKeys, const QByteArray& wrapKey, const QString& kekLabel)
{
    const QList<QJsonObject> devices = jsonLines(text);
    QCOMPARE(devices.size(), records.size());
    for (int index = 0; index < records.size(); ++index) {
        const ProgrammedRecord& record = records.at(index);
        const QJsonObject& device = devices.at(index);
        const QJsonObject ids = device.value(QStringLiteral("ids")).toObject();
        QCOMPARE(ids.value(QStringLiteral("device_id")).toString(),
                 QStringLiteral("eui-") + record.devEui.toLower());
        QCOMPARE(ids.value(QStringLiteral("dev_eui")).toString(), record.devEui);
        QCOMPARE(ids.value(QStringLiteral("join_eui")).toString(), record.appEui);
        QCOMPARE(device.value(QStringLiteral("name")).toString(), expectedName(record, models));
        QCOMPARE(device.value(QStringLiteral("frequency_plan_id")).toString(),
                 settings.frequencyPlan);
        QCOMPARE(device.value(QStringLiteral("lorawan_version")).toString(),
                 settings.lorawanVersion);
        QCOMPARE(device.value(QStringLiteral("lorawan_phy_version")).toString(),
                 settings.phyVersion);
        QCOMPARE(device.value(QStringLiteral("supports_join")), QJsonValue(true));
        QCOMPARE(device.contains(QStringLiteral("root_keys")), withKeys);
        if (!withKeys)
            continue;
        const QJsonObject appKey = device.value(QStringLiteral("root_keys"))
                                       .toObject()
                                       .value(QStringLiteral("app_key"))
                                       .toObject();
        if (wrapKey.isEmpty()) {
            QCOMPARE(appKey.value(QStringLiteral("key")).toString(), record.appKey);
            QVERIFY(!appKey.contains(QStringLiteral("encrypted_key")));
            continue;
        }
        QVERIFY(!appKey.contains(QStringLiteral("key")));
        QCOMPARE(appKey.value(QStringLiteral("kek_label")).toString(), kekLabel);
        const QByteArray wrapped = QByteArray::fromBase64(
            appKey.value(QStringLiteral("encrypted_key")).toString().toLatin1());
        QCOMPARE(wrapped.size(), 24);
        QCOMPARE(KeyWrap::unwrap(wrapKey, wrapped).toHex().toUpper(), record.appKey.toLatin1());
    }
    QVERIFY(!text.contains(records.first().appKey) || (withKeys && wrapKey.isEmpty()));
}

void checkChirpStack(const QString& text, const QList<ProgrammedRecord>& records,
                     const ModelNames& models, bool withKeys)
{
    const QList<QJsonObject> lines = jsonLines(text);
    QCOMPARE(lines.size(), records.size());
    for (int index = 0; index < records.size(); ++index) {
        const ProgrammedRecord& record = records.at(index);
        const QJsonObject device = lines.at(index).value(QStringLiteral("device")).toObject();
        QCOMPARE(device.value(QStringLiteral("devEui")).toString(), record.devEui);
        QCOMPARE(device.value(QStringLiteral("name")).toString(), expectedName(record, models));
        QCOMPARE(device.value(QStringLiteral("joinEui")).toString(), record.appEui);
        QCOMPARE(device.value(QStringLiteral("applicationId")).toString(), Application);
        QCOMPARE(device.value(QStringLiteral("deviceProfileId")).toString(), DeviceProfile);
        QCOMPARE(lines.at(index).contains(QStringLiteral("deviceKeys")), withKeys);
        if (!withKeys)
            continue;
        const QJsonObject keys = lines.at(index).value(QStringLiteral("deviceKeys")).toObject();
        QCOMPARE(keys.value(QStringLiteral("devEui")).toString(), record.devEui);
        QCOMPARE(keys.value(QStringLiteral("nwkKey")).toString(), record.appKey);
        // A 1.0.x device's key in appKey would leave nwkKey zero on the server.
        QVERIFY(!keys.contains(QStringLiteral("appKey")));
    }
}

} // namespace

void NetworkExportTest::keyWrapVectors_data()
{
    QTest::addColumn<QByteArray>("kek");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("wrapped");
    // RFC 3394, 4.1: 128 bits of key data with a 128-bit KEK.
    QTest::newRow("4.1") << QByteArray::fromHex("000102030405060708090A0B0C0D0E0F")
                         << QByteArray::fromHex("00112233445566778899AABBCCDDEEFF")
                         << QByteArray::fromHex("1FA68B0A8112B447AEF34BD8FB5A7B829D3E862371D2CFE5");
    // RFC 3394, 4.6: 256 bits of key data with a 256-bit KEK.
    QTest::newRow("4.6")
        << QByteArray::fromHex("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F")
        << QByteArray::fromHex("00112233445566778899AABBCCDDEEFF000102030405060708090A0B0C0D0E0F")
        << QByteArray::fromHex("28C9F404C4B810F4CBCCB35CFB87F8263F5786E2D80ED326CBC7F0E71A99F43B"
                               "FB988B9B7A02DD21");
}

// Both directions, and a wrapped key damaged in any byte does not open.
void NetworkExportTest::keyWrapVectors()
{
    QFETCH(QByteArray, kek);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, wrapped);
    QCOMPARE(KeyWrap::wrap(kek, key).toHex(), wrapped.toHex());
    QCOMPARE(KeyWrap::unwrap(kek, wrapped).toHex(), key.toHex());
    for (int at = 0; at < wrapped.size(); ++at) {
        QByteArray damaged = wrapped;
        damaged[at] = char(damaged.at(at) ^ 0x01);
        QVERIFY2(KeyWrap::unwrap(kek, damaged).isEmpty(), qPrintable(QString::number(at)));
    }
    // A 192-bit KEK is none the network servers take.
    QVERIFY(KeyWrap::wrap(kek.left(16) + kek.left(8), key).isEmpty());
}

void NetworkExportTest::ttsCsvReadBack_data()
{
    QTest::addColumn<bool>("withKeys");
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("keys, default versions")
        << true << QStringList{"EU_863_870_TTN", "MAC_V1_0_3", "PHY_V1_0_3_REV_A"};
    QTest::newRow("without keys") << false
                                  << QStringList{"RU_864_870_TTN", "MAC_V1_0_3",
                                                 "PHY_V1_0_3_REV_A"};
    QTest::newRow("other versions")
        << true << QStringList{"EU_863_870", "MAC_V1_0_2", "PHY_V1_0_2_REV_B"};
}

void NetworkExportTest::ttsCsvReadBack()
{
    QFETCH(bool, withKeys);
    QFETCH(QStringList, settings);
    const NetworkServerExport::TtsDeviceSettings tts{settings.at(0), settings.at(1),
                                                     settings.at(2)};
    checkTtsCsv(NetworkServerExport::ttsCsv(Records, Models, tts, withKeys), Records, Models, tts,
                withKeys);
}

void NetworkExportTest::ttsJsonReadBack_data()
{
    QTest::addColumn<bool>("withKeys");
    QTest::addColumn<QString>("wrapKey");
    QTest::newRow("without keys") << false << QString();
    QTest::newRow("key as it is") << true << QString();
    QTest::newRow("wrapped, 128-bit KEK") << true << Kek128;
    QTest::newRow("wrapped, 256-bit KEK") << true << Kek256;
}

void NetworkExportTest::ttsJsonReadBack()
{
    QFETCH(bool, withKeys);
    QFETCH(QString, wrapKey);
    const NetworkServerExport::TtsDeviceSettings tts{QStringLiteral("EU_863_870_TTN")};
    const QByteArray kek = QByteArray::fromHex(wrapKey.toLatin1());
    const std::optional<QString> text = NetworkServerExport::ttsJson(
        Records, Models, tts, {withKeys, kek, QStringLiteral("factory-kek")});
    QVERIFY(text);
    checkTtsJson(*text, Records, Models, tts, withKeys, kek, QStringLiteral("factory-kek"));
}

void NetworkExportTest::chirpStackReadBack_data()
{
    QTest::addColumn<bool>("withKeys");
    QTest::newRow("with keys") << true;
    QTest::newRow("without keys") << false;
}

void NetworkExportTest::chirpStackReadBack()
{
    QFETCH(bool, withKeys);
    const QString text = NetworkServerExport::chirpStackJson(
        Records, Models, {Application, DeviceProfile}, withKeys);
    checkChirpStack(text, Records, Models, withKeys);
    QCOMPARE(text.contains(Records.first().appKey), withKeys);
}

QString NetworkExportTest::keyFile(const QString& name, const QByteArray& content, int mode)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size())
        return QString();
    file.close();
    QFile::Permissions permissions;
    const QFile::Permission bits[] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner,
                                      QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup,
                                      QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
    for (int bit = 0; bit < 9; ++bit) {
        if (mode & (0400 >> bit))
            permissions |= bits[bit];
    }
    return QFile::setPermissions(path, permissions) ? path : QString();
}

void NetworkExportTest::wrapKeyFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("key");   // empty: refused
    QTest::addColumn<QString>("named"); // what the refusal names beside the file
    QTest::newRow("32 digits, owner only") << Kek128.toLatin1() << 0600 << Kek128 << QString();
    QTest::newRow("64 digits and CR LF, read-only")
        << (Kek256.toLower() + "\r\n").toLatin1() << 0400 << Kek256 << QString();
    QTest::newRow("readable by the group") << Kek128.toLatin1() << 0640 << QString() << "0640";
    QTest::newRow("readable by all") << (Kek128 + '\n').toLatin1() << 0644 << QString() << "0644";
    QTest::newRow("40 digits") << Kek256.left(40).toLatin1() << 0600 << QString()
                               << "32 or 64 hexadecimal digits";
    QTest::newRow("a second line") << (Kek128 + '\n' + Kek128).toLatin1() << 0600 << QString()
                                   << "32 or 64 hexadecimal digits";
    QTest::newRow("empty") << QByteArray() << 0600 << QString() << "32 or 64 hexadecimal digits";
}

void NetworkExportTest::wrapKeyFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, mode);
    QFETCH(QString, key);
    QFETCH(QString, named);
    const QString path = keyFile(QStringLiteral("wrap-%1.key").arg(++made), content, mode);
    QVERIFY(!path.isEmpty());
    QString error;
    const std::optional<QByteArray> read = WrapKeyFile::read(path, &error);
    QCOMPARE(read.has_value(), !key.isEmpty());
    if (read) {
        QCOMPARE(read->toHex().toUpper(), key.toLatin1());
        return;
    }
    QVERIFY2(error.contains(path) && error.contains(named), qPrintable(error));
    QVERIFY2(!error.contains(Kek128.left(16), Qt::CaseInsensitive), qPrintable(error));
}

// A ledger with four records: three programmed (two by stations that recorded
// the model, one without a run) and one still free.
QString NetworkExportTest::ledgerWithDevices()
{
    const QString url =
        QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("ledger%1.db").arg(++made));
    QByteArray keys;
    for (int number = 0; number < 4; ++number)
        keys += keysLine(number)
                    .replace(QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C"), keyOf(number + 1))
                    .toLatin1() +
                '\n';
    const ImportFile file = readImportFile(keys);
    QString error;
    const std::optional<LedgerUrl> location = LedgerUrl::parse(url, &error);
    KeyLedger ledger(QStringLiteral("line-1"));
    if (!file.problems.isEmpty() || !location || !ledger.create(*location, sampleKek()) ||
        !ledger.import(file.records, QStringLiteral("keys.txt"), file.sha256).imported)
        return QString();
    const int models[] = {1, 8, 0};
    for (int number = 0; number < 3; ++number) {
        const QString mcuId = QStringLiteral("00000000000000A%1").arg(number);
        const KeyTaking taking = ledger.take(mcuId);
        if (taking.status != KeyTaking::Taken ||
            !ledger.confirmProgrammed(mcuId, taking.keys.devEui))
            return QString();
        if (models[number] != 0 &&
            !ledger.recordRun({QDateTime::currentDateTimeUtc(), QStringLiteral("line-1"),
                               models[number], 0, mcuId, taking.keys.devEui,
                               QStringLiteral("passed"), 4, QDateTime(), QString()}))
            return QString();
    }
    return url;
}

// Keys leave only into the file --output names (the KEK comes from
// QUELT_LEDGER_KEK, which sampleKek() set); that file stands for the output.
ProgramRun NetworkExportTest::exportRun(const QStringList& options)
{
    const QString url = ledgerWithDevices();
    if (url.isEmpty())
        return {-1, {}, "the ledger with the devices could not be made"};
    QStringList arguments{QStringLiteral("ledger"), QStringLiteral("export"),
                          QStringLiteral("--ledger"), url};
    arguments += options;
    const bool withKeys = options.contains(QStringLiteral("--with-keys"));
    const QString output = dir.filePath(QStringLiteral("export%1.out").arg(made));
    if (withKeys)
        arguments << QStringLiteral("--output") << output;
    ProgramRun run = runProgram("quelt-cli", arguments, 60000);
    QFile written(output);
    if (withKeys && run.status == 0 && written.open(QIODevice::ReadOnly))
        run.out = written.readAll();
    return run;
}

void NetworkExportTest::exportCommand_data()
{
    QTest::addColumn<QStringList>("options");
    const QString wrapKey = keyFile(QStringLiteral("line.kek"), Kek256.toLatin1() + '\n', 0600);
    QTest::newRow("tts-csv") << QStringList{"--format", "tts-csv", "--frequency-plan",
                                            "EU_863_870_TTN", "--with-keys"};
    QTest::newRow("tts-csv, versions")
        << QStringList{"--format",          "tts-csv",    "--frequency-plan", "RU_864_870_TTN",
                       "--lorawan-version", "MAC_V1_0_2", "--phy-version",    "PHY_V1_0_2_REV_B"};
    QTest::newRow("tts-json, wrapped keys") << QStringList{
        "--format",   "tts-json", "--frequency-plan", "EU_863_870_TTN", "--with-keys",
        "--wrap-kek", wrapKey,    "--kek-label",      "line-kek"};
    QTest::newRow("chirpstack-json")
        << QStringList{"--format",         "chirpstack-json", "--application", Application,
                       "--device-profile", DeviceProfile,     "--with-keys"};
}

// The devices the stations programmed, named by the model their runs recorded.
void NetworkExportTest::exportCommand()
{
    QFETCH(QStringList, options);
    const ProgramRun run = exportRun(options);
    QVERIFY2(run.status == 0, run.err.constData());
    const QString text = QString::fromUtf8(run.out);
    QList<ProgrammedRecord> records;
    for (int number = 0; number < 3; ++number)
        records.append({devEuiOf(number), QStringLiteral("ECECEFEBABABCCEE"), keyOf(number + 1),
                        QString(), QString(), QString()});
    const ModelNames models = {{devEuiOf(0), QStringLiteral("Quelt PK-20")},
                               {devEuiOf(1), QStringLiteral("Quelt Kivo-DW10")}};
    const bool withKeys = options.contains(QStringLiteral("--with-keys"));
    const auto value = [&](const char* option, const char* otherwise) {
        const int at = options.indexOf(QLatin1String(option));
        return at < 0 ? QString::fromLatin1(otherwise) : options.at(at + 1);
    };
    const NetworkServerExport::TtsDeviceSettings tts{value("--frequency-plan", ""),
                                                     value("--lorawan-version", "MAC_V1_0_3"),
                                                     value("--phy-version", "PHY_V1_0_3_REV_A")};
    const QString format = value("--format", "");
    if (format == QLatin1String("tts-csv"))
        checkTtsCsv(text, records, models, tts, withKeys);
    else if (format == QLatin1String("tts-json"))
        checkTtsJson(text, records, models, tts, withKeys, QByteArray::fromHex(Kek256.toLatin1()),
                     QStringLiteral("line-kek"));
    else
        checkChirpStack(text, records, models, withKeys);
}

void NetworkExportTest::refusedExports_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("named");
    const QString groupKey = keyFile(QStringLiteral("group.kek"), Kek128.toLatin1(), 0640);
    const QString allKey = keyFile(QStringLiteral("all.kek"), Kek128.toLatin1(), 0644);
    const QString ownKey = keyFile(QStringLiteral("own.kek"), Kek128.toLatin1(), 0600);
    const QStringList ttsJson{"--format", "tts-json", "--frequency-plan", "EU_863_870_TTN"};
    QTest::newRow("tts-csv without a frequency plan")
        << QStringList{"--format", "tts-csv", "--with-keys"} << QStringList{"--frequency-plan"};
    QTest::newRow("tts-json without a frequency plan")
        << QStringList{"--format", "tts-json"} << QStringList{"--frequency-plan"};
    QTest::newRow("a frequency plan with a separator")
        << QStringList{"--format", "tts-csv", "--frequency-plan", "EU;863"}
        << QStringList{"EU;863"};
    QTest::newRow("application not a UUID")
        << QStringList{"--format", "chirpstack-json",  "--application",
                       "1",        "--device-profile", DeviceProfile}
        << QStringList{"--application"};
    QTest::newRow("no device profile")
        << QStringList{"--format", "chirpstack-json", "--application", Application}
        << QStringList{"--device-profile"};
    QTest::newRow("wrap key readable by the group")
        << ttsJson + QStringList{"--with-keys", "--wrap-kek", groupKey, "--kek-label", "k"}
        << QStringList{groupKey, "0640"};
    QTest::newRow("wrap key readable by all")
        << ttsJson + QStringList{"--with-keys", "--wrap-kek", allKey, "--kek-label", "k"}
        << QStringList{allKey, "0644"};
    QTest::newRow("wrap key without its label")
        << ttsJson + QStringList{"--with-keys", "--wrap-kek", ownKey} << QStringList{"--kek-label"};
    QTest::newRow("wrap without keys")
        << ttsJson + QStringList{"--wrap-kek", ownKey, "--kek-label", "k"}
        << QStringList{"--wrap-kek"};
    QTest::newRow("wrap for the CSV")
        << QStringList{"--format",       "tts-csv",     "--frequency-plan",
                       "EU_863_870_TTN", "--with-keys", "--wrap-kek",
                       ownKey,           "--kek-label", "k"}
        << QStringList{"--wrap-kek"};
}

// Exit 2 naming what is wrong, and nothing exported.
void NetworkExportTest::refusedExports()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, named);
    const ProgramRun run = exportRun(options);
    QVERIFY2(run.status == 2, run.err.constData());
    QVERIFY(run.out.isEmpty());
    for (const QString& text : named)
        QVERIFY2(QString::fromUtf8(run.err).contains(text), run.err.constData());
}
