#include "tests/production/StationSetupTest.h"

#include "production/station/StationSetup.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

StationSetup filled()
{
    StationSetup setup;
    ProductionSettings& production = setup.production;
    production.stationName = QStringLiteral("line-2");
    production.frontPrinter.printerName = QStringLiteral("Labels");
    production.frontPrinter.paperSize = QSizeF(42, 14);
    production.frontPrinter.marginLeft = 1.5;
    production.frontPrinter.marginBottom = 0.5;
    production.keySource.ledger = true;
    production.keySource.ledgerUrl = QStringLiteral("postgresql://line@db.factory:5433/keys");
    production.keySource.warnBelow = 250;
    production.labelScan.scanBack = true;
    production.labelScan.scannerPort = QStringLiteral("/dev/ttyACM1");
    setup.paperByModel = {{6, QSizeF(42, 14)}, {1, QSizeF(31, 31)}};
    setup.keysFile = QStringLiteral("/srv/keys/keys.txt");
    production.keySource.kekPath = QStringLiteral("/etc/quelt/kek.bin");
    production.labelQr.kind = LabelQrForm::Tr005;
    production.labelQr.profileId = QStringLiteral("0A1B2C3D");
    production.labelQr.keysOnLabels = false;
    return setup;
}

QJsonObject savedJson(const StationSetup& setup, const QString& path)
{
    QString error;
    if (!StationSetupFile::save(path, setup, &error))
        return {};
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

void StationSetupTest::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("station.json"));
    const StationSetup saved = filled();
    QString error;
    QVERIFY2(StationSetupFile::save(path, saved, &error), qPrintable(error));
    const std::optional<StationSetup> loaded = StationSetupFile::load(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    const ProductionSettings& production = loaded->production;
    QCOMPARE(production.stationName, saved.production.stationName);
    QCOMPARE(production.frontPrinter.printerName, QStringLiteral("Labels"));
    QCOMPARE(production.frontPrinter.paperSize, QSizeF(42, 14));
    QCOMPARE(production.frontPrinter.marginLeft, 1.5);
    QCOMPARE(production.frontPrinter.marginBottom, 0.5);
    QCOMPARE(production.keySource.ledger, true);
    QCOMPARE(production.keySource.ledgerUrl, saved.production.keySource.ledgerUrl);
    QCOMPARE(production.keySource.warnBelow, 250);
    QCOMPARE(production.labelScan.scanBack, true);
    QCOMPARE(production.labelScan.scannerPort, QStringLiteral("/dev/ttyACM1"));
    QCOMPARE(loaded->paperByModel, saved.paperByModel);
    QCOMPARE(loaded->keysFile, saved.keysFile);
    QCOMPARE(production.keySource.kekPath, saved.production.keySource.kekPath);
    QVERIFY(production.labelQr == saved.production.labelQr);
    QCOMPARE(savedJson(saved, path).value(QStringLiteral("version")).toInt(), 1);
}

void StationSetupTest::paperForModel()
{
    const StationSetup setup = filled();
    QCOMPARE(setup.printerFor(1).paperSize, QSizeF(31, 31));
    QCOMPARE(setup.printerFor(14).paperSize, QSizeF(42, 14)); // none saved: as the printer's
    QCOMPARE(setup.printerFor(1).marginLeft, 1.5);
}

void StationSetupTest::refused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("reason");
    QTest::newRow("newer version") << "version" << QJsonValue(2) << "newer version";
    QTest::newRow("no version") << "version" << QJsonValue() << "no version";
    QTest::newRow("version as text") << "version" << QJsonValue("1") << "no version";
    QTest::newRow("printer missing") << "printer" << QJsonValue() << "\"printer\"";
    QTest::newRow("scan back as text")
        << "scan_labels_back" << QJsonValue("yes") << "\"scan_labels_back\"";
    QTest::newRow("paper of no size")
        << "paper_by_model_mm" << QJsonValue(QJsonObject{{"6", QJsonArray{42}}}) << "\"6\"";
    QTest::newRow("paper of a word")
        << "paper_by_model_mm" << QJsonValue(QJsonObject{{"six", QJsonArray{42, 14}}}) << "\"six\"";
    QTest::newRow("unknown key source") << "keys"
                                        << QJsonValue(QJsonObject{{"source", "cloud"},
                                                                  {"file", ""},
                                                                  {"ledger_url", ""},
                                                                  {"kek_path", ""},
                                                                  {"warn_below", 100}})
                                        << "\"cloud\"";
    QTest::newRow("ledger URL with a password")
        << "keys"
        << QJsonValue(QJsonObject{{"source", "ledger"},
                                  {"file", ""},
                                  {"ledger_url", "postgresql://line:secret@db/keys"},
                                  {"kek_path", ""},
                                  {"warn_below", 100}})
        << "URL";
    QTest::newRow("unknown QR form")
        << "label_qr"
        << QJsonValue(
               QJsonObject{{"form", "vcard"}, {"profile_id", ""}, {"no_keys_on_labels", false}})
        << "\"vcard\"";
    QTest::newRow("profile id too short")
        << "label_qr"
        << QJsonValue(
               QJsonObject{{"form", "tr005"}, {"profile_id", "0A1B"}, {"no_keys_on_labels", false}})
        << "\"0A1B\"";
}

void StationSetupTest::refused()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("station.json"));
    QJsonObject json = savedJson(filled(), path);
    QVERIFY(!json.isEmpty());
    if (value.isUndefined() || value.isNull())
        json.remove(key);
    else
        json.insert(key, value);
    write(path, QJsonDocument(json).toJson());
    QString error;
    QVERIFY(!StationSetupFile::load(path, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void StationSetupTest::damaged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cut short") << QByteArray("{\"version\": 1, \"station\": \"li") << "damaged";
    QTest::newRow("a list") << QByteArray("[1, 2]") << "damaged";
    QTest::newRow("empty") << QByteArray() << "damaged";
    QTest::newRow("no such file") << QByteArray("<none>") << "No such file";
}

void StationSetupTest::damaged()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("station.json"));
    if (content != "<none>")
        write(path, content);
    QString error;
    QVERIFY(!StationSetupFile::load(path, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}
