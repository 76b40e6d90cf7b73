#include "tests/production/QrCommandTest.h"

#include "tests/production/ZbarReader.h"
#include "tests/support/TestPrograms.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

ProgramRun runQr(const QStringList& args)
{
    return runProgram("quelt-cli", QStringList(QStringLiteral("qr")) + args);
}

// The printed rows drawn with a quiet zone of four modules, read back by zbar.
QByteArray readRows(const QJsonArray& rows)
{
    const int scale = 3;
    QImage image((rows.size() + 8) * scale, (rows.size() + 8) * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < rows.size(); ++y) {
        const QString row = rows[y].toString();
        for (int x = 0; x < row.size(); ++x) {
            if (row[x] == QLatin1Char('1'))
                painter.fillRect((x + 4) * scale, (y + 4) * scale, scale, scale, Qt::black);
        }
    }
    painter.end();
    return ZbarReader::read(image).value(0);
}

} // namespace

void QrCommandTest::printsModules_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("mask");
    QTest::newRow("defaults") << QStringList() << 1 << -1;
    QTest::newRow("level H") << QStringList{"--level", "H"} << 2 << -1;
    QTest::newRow("version and mask") << QStringList{"--version", "7", "--mask", "5"} << 7 << 5;
    QTest::newRow("lower-case level") << QStringList{"--level", "q", "--mask", "0"} << 1 << 0;
}

void QrCommandTest::printsModules()
{
    QFETCH(QStringList, options);
    QFETCH(int, version);
    QFETCH(int, mask);
    const QString text = QStringLiteral("70B3D5E75E00A1B2");
    const ProgramRun run = runQr(options + QStringList(text));
    QCOMPARE(run.status, 0);
    const QJsonObject symbol = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(symbol.value("version").toInt(), version);
    QCOMPARE(symbol.value("size").toInt(), 4 * version + 17);
    if (mask >= 0)
        QCOMPARE(symbol.value("mask").toInt(), mask);
    const QJsonArray rows = symbol.value("modules").toArray();
    QCOMPARE(rows.size(), 4 * version + 17);
    for (const QJsonValue& row : rows)
        QCOMPARE(row.toString().size(), rows.size());
    QCOMPARE(readRows(rows), text.toUtf8());
}

void QrCommandTest::writesPng()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    const ProgramRun run = runQr({"--png", file, "--scale", "3", "HELLO 123"});
    QCOMPARE(run.status, 0);
    const QImage image(file);
    QCOMPARE(image.size(), QSize((21 + 8) * 3, (21 + 8) * 3));
    QCOMPARE(ZbarReader::read(image), QByteArrayList{"HELLO 123"});
}

void QrCommandTest::refuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("empty text") << QStringList{""} << QByteArray("the text is empty");
    QTest::newRow("no text") << QStringList() << QByteArray("exactly one TEXT");
    QTest::newRow("too long for version 40")
        << QStringList{QString(3000, QLatin1Char('x'))}
        << QByteArray("does not fit a version 40 symbol at level M");
    QTest::newRow("too long for the version asked")
        << QStringList{"--version", "1", QString(40, QLatin1Char('x'))}
        << QByteArray("does not fit version 1 at level M");
    QTest::newRow("unknown level") << QStringList{"--level", "X", "a"} << QByteArray("--level");
    QTest::newRow("mask out of range") << QStringList{"--mask", "8", "a"} << QByteArray("--mask");
    QTest::newRow("scale out of range")
        << QStringList{"--scale", "0", "a"} << QByteArray("--scale");
    QTest::newRow("unknown option") << QStringList{"--colour", "a"} << QByteArray("colour");
}

void QrCommandTest::refuses()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const ProgramRun run = runQr(args);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message), run.err.constData());
    QVERIFY(run.out.isEmpty());
}
