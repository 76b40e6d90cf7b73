#include "tests/params/ModbusRequestsTest.h"

#include "params/core/ModbusRequests.h"

#include <QtTest>

using namespace ModbusRequests;

Q_DECLARE_METATYPE(QVector<ModbusRequests::RegisterRequest>)

namespace {

QVector<RegisterRequest> requests(std::initializer_list<RegisterRequest> given)
{
    QVector<RegisterRequest> all(given);
    all.resize(RegisterRequestCount);
    return all;
}

} // namespace

void ModbusRequestsTest::functionList()
{
    const QStringList texts = {"None", "Read Coil Status (0x01)", "Read Discrete Inputs (0x02)",
                               "Read Holding Registers (0x03)", "Read Input Registers (0x04)"};
    for (int i = 0; i < int(std::size(FunctionItems)); ++i) {
        QCOMPARE(QString::fromLatin1(FunctionItems[i].text), texts.at(i));
        QCOMPARE(FunctionItems[i].function, i);
    }
}

void ModbusRequestsTest::registerRequestsRoundTrip()
{
    QByteArray packed(30, '\0');
    packed =
        packRegisterRequests(packed, requests({{3, 20, 0x1234}, {}, {}, {}, {}, {1, 9, 65535}}));
    QCOMPARE(packed.toHex(), QByteArray("0314003412"
                                        "0000000000"
                                        "0000000000"
                                        "0000000000"
                                        "0000000000"
                                        "010900ffff"));
    const QVector<RegisterRequest> back = unpackRegisterRequests(packed);
    QCOMPARE(back.size(), RegisterRequestCount);
    QCOMPARE(int(back[0].function), 3);
    QCOMPARE(int(back[0].count), 20);
    QCOMPARE(int(back[0].address), 0x1234);
    QCOMPARE(int(back[5].address), 65535);
    // A short value (never from the registry) reads as zeros and is never overrun.
    QCOMPARE(unpackRegisterRequests(QByteArray(3, '\1'))[0].count, uint16_t(0x0101));
    QCOMPARE(packRegisterRequests(QByteArray(4, '\0'), back).size(), 4);
}

void ModbusRequestsTest::pollEntriesKeepTheirSecondByte()
{
    QByteArray read(40, '\0');
    read[0] = 3;
    read[1] = 7;
    read[2] = 0x10;
    read[3] = 0x27;
    QVector<PollEntry> entries = unpackPollEntries(read);
    QCOMPARE(int(entries[0].reserved), 7);
    QCOMPARE(int(entries[0].address), 10000);
    entries[0].function = 4;
    entries[0].address = 1;
    const QByteArray written = packPollEntries(read, entries);
    QCOMPARE(written.left(4).toHex(), QByteArray("04070100"));
    QCOMPARE(written.mid(4), read.mid(4));
}

void ModbusRequestsTest::budget_data()
{
    QTest::addColumn<QVector<RegisterRequest>>("given");
    QTest::addColumn<int>("remaining");

    QTest::newRow("nothing asked") << requests({}) << 45;
    QTest::newRow("a function without count costs its description") << requests({{4, 0, 0}}) << 40;
    QTest::newRow("holding registers, 20") << requests({{3, 20, 0}}) << 0;
    QTest::newRow("one more coil request is over") << requests({{3, 20, 0}, {1, 0, 0}}) << -5;
    QTest::newRow("9 coils take 2 bytes") << requests({{1, 9, 0}}) << 45 - 5 - 2;
    QTest::newRow("8 inputs take 1 byte") << requests({{2, 8, 0}}) << 45 - 5 - 1;
    QTest::newRow("no function costs nothing whatever its count") << requests({{0, 500, 7}}) << 45;
    QTest::newRow("six requests")
        << requests({{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {1, 1, 0}, {2, 1, 0}})
        << 45 - 30 - 4 - 4;
}

void ModbusRequestsTest::budget()
{
    QFETCH(QVector<RegisterRequest>, given);
    QFETCH(int, remaining);
    QCOMPARE(remainingBudget(given), remaining);
}

void ModbusRequestsTest::maximumCount_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("maximum");

    QTest::newRow("no function") << 0 << 40 << 0;
    QTest::newRow("no function over budget") << 0 << -3 << 0;
    QTest::newRow("registers, budget spent") << 3 << 0 << 0;
    QTest::newRow("registers, odd budget rounds down") << 4 << 7 << 3;
    QTest::newRow("registers over budget") << 3 << -1 << -1;
    QTest::newRow("coils, 8 a byte") << 1 << 5 << 40;
    QTest::newRow("coils at most 320") << 2 << 40 << 320;
    QTest::newRow("coils over budget") << 1 << -5 << -1;
}

void ModbusRequestsTest::maximumCount()
{
    QFETCH(int, function);
    QFETCH(int, remaining);
    QFETCH(int, maximum);
    QCOMPARE(ModbusRequests::maximumCount(function, remaining), maximum);
}

void ModbusRequestsTest::countLimit_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("limit");

    // The request that spent the budget may still hold what it holds.
    QTest::newRow("registers that spent it") << 3 << 20 << 0 << 20;
    QTest::newRow("registers with room") << 3 << 2 << 36 << 20;
    QTest::newRow("coils with room") << 1 << 9 << 38 << 320;
    QTest::newRow("over budget through others") << 3 << 0 << -5 << 0;
    QTest::newRow("over budget by itself") << 3 << 30 << -20 << 20;
    QTest::newRow("over budget through itself and others") << 3 << 30 << -30 << 15;
    QTest::newRow("no function") << 0 << 0 << 40 << 0;
}

void ModbusRequestsTest::countLimit()
{
    QFETCH(int, function);
    QFETCH(int, count);
    QFETCH(int, remaining);
    QFETCH(int, limit);
    QCOMPARE(ModbusRequests::countLimit({uint8_t(function), uint16_t(count), 0}, remaining), limit);
}

void ModbusRequestsTest::editTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("count");

    QTest::newRow("leading zeros") << "0012" << 100 << "0"
                                   << "0";
    QTest::newRow("a zero alone") << "0" << 100 << "0"
                                  << "0";
    QTest::newRow("empty") << "" << 100 << ""
                           << "";
    QTest::newRow("in range") << "65535" << 70000 << "65535"
                              << "65535";
    QTest::newRow("address above 65535") << "65536" << 70000 << "65535"
                                         << "65536";
    QTest::newRow("five nines") << "99999" << 20 << "65535"
                                << "20";
    QTest::newRow("count above its limit") << "21" << 20 << "21"
                                           << "20";
    QTest::newRow("limit below zero counts as zero") << "5" << -1 << "5"
                                                     << "0";
}

void ModbusRequestsTest::editTexts()
{
    QFETCH(QString, typed);
    QFETCH(int, limit);
    QFETCH(QString, address);
    QFETCH(QString, count);
    QCOMPARE(addressText(typed), address);
    QCOMPARE(countText(typed, limit), count);
}

void ModbusRequestsTest::answers_data()
{
    QTest::addColumn<QVector<RegisterRequest>>("given");
    QTest::addColumn<QVector<QString>>("texts");

    QTest::newRow("coils then registers")
        << requests({{1, 12, 0}, {3, 2, 0}})
        << QVector<QString>{"0x0001", "0x02030405", "", "", "", ""};
    QTest::newRow("requests without function take no bytes")
        << requests({{0, 12, 0}, {4, 1, 0}}) << QVector<QString>{"", "0x0001", "", "", "", ""};
    QString first = QStringLiteral("0x");
    for (int i = 0; i < 38; ++i)
        first += QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0')).toUpper();
    QTest::newRow("never past the 40 bytes") << requests({{3, 19, 0}, {3, 2, 0}, {3, 1, 0}})
                                             << QVector<QString>{first, "0x2627", "", "", "", ""};
}

void ModbusRequestsTest::answers()
{
    QFETCH(QVector<RegisterRequest>, given);
    QFETCH(QVector<QString>, texts);
    QByteArray stored;
    for (int i = 0; i < 40; ++i)
        stored.append(char(i));
    QCOMPARE(answerTexts(given, stored), texts);
}

void ModbusRequestsTest::pollValues()
{
    QByteArray stored(20, '\0');
    stored[0] = char(0xCD);
    stored[1] = char(0xAB);
    stored[18] = 0x0F;
    const QVector<QString> texts = pollValueTexts(stored);
    QCOMPARE(texts.size(), 10);
    QCOMPARE(texts.first(), QStringLiteral("0xABCD"));
    QCOMPARE(texts.at(1), QStringLiteral("0x0000"));
    QCOMPARE(texts.last(), QStringLiteral("0x000F"));
}
