#include "tests/params/UserDataTest.h"

#include "params/core/UserData.h"

#include <QtTest>

void UserDataTest::normalForm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normal");

    QTest::newRow("odd digits pair from the end") << "a1b2c"
                                                  << "A 1B 2C";
    QTest::newRow("three digits") << "ABC"
                                  << "A BC";
    QTest::newRow("filled without blanks") << "0A1B2C"
                                           << "0A 1B 2C";
    QTest::newRow("already normal") << "0A 1B 2C"
                                    << "0A 1B 2C";
    QTest::newRow("blanks moved") << "0A1 B2C"
                                  << "0A 1B 2C";
    QTest::newRow("other characters dropped") << "0x1G-ff,z"
                                              << "01 FF";
    QTest::newRow("non-Latin letters dropped") << QString::fromUtf8("АБ12") << "12";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one digit") << "f"
                               << "F";
}

void UserDataTest::normalForm()
{
    QFETCH(QString, typed);
    QFETCH(QString, normal);
    QCOMPARE(NormalisedHexText(typed), normal);
}

void UserDataTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("normal form") << "A 1B 2C" << QByteArray::fromHex("0A1B2C");
    QTest::newRow("blanks repeated and around") << "  01   02 " << QByteArray::fromHex("0102");
    QTest::newRow("a long part keeps its low byte") << "1FF" << QByteArray::fromHex("FF");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("not hexadecimal reads as 0") << "zz 01" << QByteArray::fromHex("0001");
    QString many;
    for (int i = 0; i < 70; ++i)
        many += QStringLiteral("%1 ").arg(i, 2, 16, QLatin1Char('0'));
    QByteArray first64;
    for (int i = 0; i < 64; ++i)
        first64.append(char(i));
    QTest::newRow("at most 64 bytes") << many << first64;
}

void UserDataTest::parse()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, data);
    const TUserData parsed = UserDataParse(text);
    QCOMPARE(int(parsed.size), data.size());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(parsed.data), parsed.size), data);
    // The rest stays zero.
    for (int i = parsed.size; i < TUserData::MaximumBytes; ++i)
        QCOMPARE(int(parsed.data[i]), 0);
}

void UserDataTest::storedBytes_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("written");

    QByteArray three(65, '\0');
    three[0] = 3;
    three[1] = 0x0A;
    three[2] = 0x1B;
    three[3] = 0x2C;
    QTest::newRow("three bytes") << three << "0A1B2C" << three;

    QByteArray trailing = three;
    trailing[10] = 0x55;
    QTest::newRow("bytes beyond the length are not written back") << trailing << "0A1B2C" << three;

    QByteArray tooLong(65, char(0x11));
    tooLong[0] = char(200);
    QByteArray clamped(65, char(0x11));
    clamped[0] = 64;
    QTest::newRow("a length above 64 reads 64 bytes")
        << tooLong << QString(QStringLiteral("11")).repeated(64) << clamped;

    QTest::newRow("nothing") << QByteArray(65, '\0') << "" << QByteArray(65, '\0');
}

void UserDataTest::storedBytes()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QFETCH(QByteArray, written);

    const TUserData userData = TUserData::fromBytes(stored);
    const QString text = UserDataToString(userData);
    QCOMPARE(text, shown);
    // What the form does with it: the field keeps the normal form, the store parses it.
    QCOMPARE(UserDataParse(NormalisedHexText(text)).toBytes(), written);
}

void UserDataTest::longestText()
{
    QByteArray all(65, char(0xAB));
    all[0] = 64;
    const QString normal = NormalisedHexText(UserDataToString(TUserData::fromBytes(all)));
    QCOMPARE(normal.size(), UserDataTextLength);
    QCOMPARE(UserDataTextLength, 191);
}
