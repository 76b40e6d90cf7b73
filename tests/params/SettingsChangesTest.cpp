#include "tests/params/SettingsChangesTest.h"

#include "params/core/DeviceHistory.h"
#include "params/core/SettingsChanges.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// "ID=HEX ID=HEX" as settings values.
SettingsValues values(const QString& text)
{
    SettingsValues parsed;
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char('='));
        parsed.insert(uint16_t(parts.at(0).toUInt()), QByteArray::fromHex(parts.at(1).toLatin1()));
    }
    return parsed;
}

} // namespace

void SettingsChangesTest::diff_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QList<int>>("changed");
    QTest::newRow("same values") << "1=02 4=00"
                                 << "1=02 4=00" << QList<int>{};
    QTest::newRow("one differs") << "1=02 4=00"
                                 << "1=02 4=01" << QList<int>{4};
    QTest::newRow("only the given ids count") << "1=02 4=00"
                                              << "4=00" << QList<int>{};
    QTest::newRow("an id the device side lacks") << "1=02"
                                                 << "1=02 16=04" << QList<int>{16};
    QTest::newRow("id order") << "16=01 4=00 1=02"
                              << "16=02 1=03" << QList<int>{1, 16};
}

void SettingsChangesTest::diff()
{
    QFETCH(QString, device);
    QFETCH(QString, wanted);
    QFETCH(QList<int>, changed);
    QList<int> ids;
    for (const SettingChange& change : SettingsChanges::diff(values(device), values(wanted))) {
        ids.append(change.id);
        QCOMPARE(change.toWrite, values(wanted).value(change.id));
        QCOMPARE(change.onDevice, values(device).value(change.id));
    }
    QCOMPARE(ids, changed);
}

void SettingsChangesTest::shown_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain setting") << 16 << QByteArray::fromHex("0a1b") << "0A1B";
    QTest::newRow("last before the keys") << 56 << QByteArray::fromHex("01") << "01";
    for (int id : {57, 58, 59, 60, 61, 76})
        QTest::newRow(qPrintable(QStringLiteral("secret %1").arg(id)))
            << id << QByteArray::fromHex("0102") << "********";
    QTest::newRow("first after the keys") << 62 << QByteArray::fromHex("01") << "01";
}

void SettingsChangesTest::shown()
{
    QFETCH(int, id);
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    QCOMPARE(SettingsChanges::shown(uint16_t(id), value), text);
}

void SettingsChangesTest::historyRefusesUnsafeDevEui_data()
{
    QTest::addColumn<QString>("devEui");
    QTest::newRow("empty") << "";
    QTest::newRow("too short") << "70B3D5E75E0012";
    QTest::newRow("not read yet") << "0000000000000000";
    QTest::newRow("not hexadecimal") << "70B3D5E75E00123G";
    QTest::newRow("a path") << "../../../../tmp/x";
    QTest::newRow("a separator inside") << "70B3D5E7/E001234";
}

void SettingsChangesTest::historyRefusesUnsafeDevEui()
{
    QFETCH(QString, devEui);
    QTemporaryDir data;
    DeviceHistory history(data.path() + QStringLiteral("/history"));
    QString error;
    QVERIFY(!history.save(devEui, 1, values("4=01"), {4}, QDateTime::currentDateTimeUtc(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QDir(data.path() + QStringLiteral("/history")).exists());
    QVERIFY(history.entries(devEui).isEmpty());
}

void SettingsChangesTest::historyListsEntriesOldestFirst()
{
    QTemporaryDir data;
    DeviceHistory history(data.path());
    const QDateTime later = QDateTime::fromSecsSinceEpoch(1796256000, Qt::UTC);
    QString error;
    QVERIFY(history.save("70B3D5E75E001234", 1, values("4=01"), {4}, later, &error));
    QVERIFY(
        history.save("70b3d5e75e001234", 1, values("4=00"), {4, 16}, later.addSecs(-60), &error));
    QVERIFY(history.save("70B3D5E75E009999", 1, values("4=00"), {4}, later, &error));
    const QVector<DeviceHistory::Entry> entries = history.entries("70B3D5E75E001234");
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).time, later.addSecs(-60));
    QCOMPARE(entries.at(0).changed, (QVector<uint16_t>{4, 16}));
    QCOMPARE(entries.at(1).time, later);
    QCOMPARE(entries.at(1).model, uint8_t(1));
}
