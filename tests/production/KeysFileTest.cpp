#include "tests/production/KeysFileTest.h"

#include "production/line/KeysFile.h"
#include "tests/support/TestPrograms.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

namespace {

const QString Mcu = QStringLiteral("0A1B2C3D4E5F6071");
const QString Other = QStringLiteral("1111222233334444");

QString devEuiOf(int number)
{
    return QStringLiteral("70B3D5E75E%1").arg(number, 6, 16, QLatin1Char('0')).toUpper();
}

QString bytesWithColons(const QString& hex)
{
    QStringList bytes;
    for (int at = 0; at < hex.size(); at += 2)
        bytes.append(hex.mid(at, 2));
    return bytes.join(QLatin1Char(':'));
}

// A record as keys files are written: number, DevEUI, AppEUI, AppKey, 110 characters.
QString record(int number)
{
    return QStringLiteral("%1 | %2 | %3 | %4")
        .arg(number, 8, 10, QLatin1Char('0'))
        .arg(bytesWithColons(devEuiOf(number)))
        .arg(bytesWithColons(QStringLiteral("ECECEFEBABABCCEE")))
        .arg(bytesWithColons(QStringLiteral("00112233445566778899AABBCC") +
                             devEuiOf(number).right(6)));
}

QString used(const QString& line, const QString& mcuId)
{
    return line + QLatin1Char(' ') + mcuId;
}

// Spaces are separators: the record's content stays the same at any length.
QString paddedTo(const QString& line, int length)
{
    return line + QString(length - line.size(), QLatin1Char(' '));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray fileOf(int records, const QByteArray& lineEnd = "\n")
{
    QByteArray bytes;
    for (int number = 1; number <= records; ++number)
        bytes += record(number).toLatin1() + lineEnd;
    return bytes;
}

} // namespace

void KeysFileTest::takeFromLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("devEui");
    QTest::addColumn<QStringList>("after"); // the lines once taken
    QTest::addColumn<int>("recordLine");    // the record taken, reused or at fault

    const QString r1 = record(1), r2 = record(2), r3 = record(3);
    QTest::newRow("first unused") << QStringList{r1, r2} << int(KeyTaking::Taken) << devEuiOf(1)
                                  << QStringList{used(r1, Mcu), r2} << 1;
    QTest::newRow("used records copied unchanged")
        << QStringList{used(r1, Other), used(r2, Other), r3} << int(KeyTaking::Taken) << devEuiOf(3)
        << QStringList{used(r1, Other), used(r2, Other), used(r3, Mcu)} << 3;
    QTest::newRow("device seen before spends none")
        << QStringList{used(r1, Other), used(r2, Mcu), r3} << int(KeyTaking::Reused) << devEuiOf(2)
        << QStringList{used(r1, Other), used(r2, Mcu), r3} << 2;
    QTest::newRow("seen twice: the last record before the unused ones")
        << QStringList{used(r1, Mcu), used(r2, Mcu), r3} << int(KeyTaking::Reused) << devEuiOf(2)
        << QStringList{used(r1, Mcu), used(r2, Mcu), r3} << 2;
    QTest::newRow("116 characters: unused")
        << QStringList{paddedTo(r1, 116)} << int(KeyTaking::Taken) << devEuiOf(1)
        << QStringList{used(paddedTo(r1, 116), Mcu)} << 1;
    // Blanks carry no digits: a long line is not a used record for its length.
    QTest::newRow("117 characters of trailing blanks: still unused")
        << QStringList{paddedTo(r1, 117), r2} << int(KeyTaking::Taken) << devEuiOf(1)
        << QStringList{used(paddedTo(r1, 117), Mcu), r2} << 1;
    QTest::newRow("tabs and a carriage return are blanks")
        << QStringList{r1 + QStringLiteral("\t \r")} << int(KeyTaking::Taken) << devEuiOf(1)
        << QStringList{used(r1 + QStringLiteral("\t \r"), Mcu)} << 1;
    const QString loose =
        QStringLiteral("0000.0004 || 70B3:D5E7:5E00:0004 || EC.EC.EF.EB.AB.AB.CC.EE || "
                       "0011 2233 4455 6677 8899 AABB CC00 0004 ||||");
    QTest::newRow("separators placed freely")
        << QStringList{loose} << int(KeyTaking::Taken) << QStringLiteral("70B3D5E75E000004")
        << QStringList{used(loose, Mcu)} << 1;
    const QString compact = QStringLiteral("00000005") + devEuiOf(5) +
                            QStringLiteral("ECECEFEBABABCCEE00112233445566778899AABBCCDDEEFF");
    QTest::newRow("no separators at all")
        << QStringList{used(r1, Other), compact} << int(KeyTaking::Taken) << devEuiOf(5)
        << QStringList{used(r1, Other), used(compact, Mcu)} << 2;
    // Neither 72 digits nor 88: whether its keys went out cannot be told.
    const QString scrap = QString::fromUtf8("брак, возврат");
    QTest::newRow("a note after a used record")
        << QStringList{used(r1, Other) + QLatin1Char(' ') + scrap, r2} << int(KeyTaking::Malformed)
        << QString() << QStringList{used(r1, Other) + QLatin1Char(' ') + scrap, r2} << 1;
    for (const int extra : {8, 15, 17, 32}) {
        const QString odd = r1 + QLatin1Char(' ') + QString(extra, QLatin1Char('A'));
        QTest::addRow("%d digits after a record", extra)
            << QStringList{odd, r2} << int(KeyTaking::Malformed) << QString()
            << QStringList{odd, r2} << 1;
    }
    QTest::newRow("empty lines are no records")
        << QStringList{QString(), QStringLiteral("   "), r1} << int(KeyTaking::Taken) << devEuiOf(1)
        << QStringList{QString(), QStringLiteral("   "), used(r1, Mcu)} << 3;
    QTest::newRow("exhausted") << QStringList{used(r1, Other), QString()}
                               << int(KeyTaking::Exhausted) << QString()
                               << QStringList{used(r1, Other), QString()} << 0;
    QTest::newRow("record too short")
        << QStringList{used(r1, Other), r2.left(60), r3} << int(KeyTaking::Malformed) << QString()
        << QStringList{used(r1, Other), r2.left(60), r3} << 2;
    QString notHex = r1;
    notHex[20] = QLatin1Char('G');
    QTest::newRow("not hexadecimal") << QStringList{notHex} << int(KeyTaking::Malformed)
                                     << QString() << QStringList{notHex} << 1;
    QTest::newRow("this device's used record malformed")
        << QStringList{used(r1.left(50) + QString(60, QLatin1Char('-')), Mcu), r2}
        << int(KeyTaking::Malformed) << QString()
        << QStringList{used(r1.left(50) + QString(60, QLatin1Char('-')), Mcu), r2} << 1;
}

void KeysFileTest::takeFromLines()
{
    QFETCH(QStringList, lines);
    QFETCH(int, status);
    QFETCH(QString, devEui);
    QFETCH(QStringList, after);
    QFETCH(int, recordLine);

    const KeyTaking taking = KeysRecords::take(lines, Mcu);
    QCOMPARE(int(taking.status), status);
    QCOMPARE(taking.keys.devEui, devEui);
    QCOMPARE(lines, after);
    QCOMPARE(taking.line, recordLine);
    if (taking.found()) {
        QCOMPARE(taking.keys.appEui, QStringLiteral("ECECEFEBABABCCEE"));
        QCOMPARE(taking.keys.appKey.size(), 32);
    }
}

void KeysFileTest::lineEndsKept_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("taken"); // the record that gets the mark

    const QByteArray r1 = record(1).toLatin1(), r2 = record(2).toLatin1(),
                     r3 = record(3).toLatin1();
    const QByteArray usedByOther = used(record(1), Other).toLatin1();
    QTest::newRow("CR LF") << fileOf(3, "\r\n") << r1;
    QTest::newRow("LF") << fileOf(3, "\n") << r1;
    // A note beside the records ("брак, возврат", scrap, returned, in Windows-1251)
    // is no record: such a file is refused whole (takeFromLines), as the ledger's
    // import refuses it.
    QTest::newRow("byte-order mark, blanks and tabs, CR LF")
        << QByteArray("\xEF\xBB\xBF") + usedByOther + " \t\r\n" + r2 + "\r\n\r\n" + r3 + "\r\n"
        << r2;
    QTest::newRow("mixed line ends, the last line without one")
        << usedByOther + "\n" + used(record(2), Other).toLatin1() + "\r\n" + r3 << r3;
}

// Taking a key inserts the mark behind the record taken; every other byte of the
// file stays as it was.
void KeysFileTest::lineEndsKept()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, taken);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    write(path, before);

    const KeyTaking taking = KeysFile(path).take(Mcu);
    QCOMPARE(int(taking.status), int(KeyTaking::Taken));
    QByteArray expected = before;
    expected.insert(before.indexOf(taken) + taken.size(), ' ' + Mcu.toLatin1());
    QCOMPARE(readAll(path), expected);
}

void KeysFileTest::release_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("passes"); // FILE.passed; empty: none
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("recordLine");

    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray other = used(record(1), Other).toLatin1() + "\r\n";
    const QByteArray r2 = record(2).toLatin1(), r3 = record(3).toLatin1() + "\r\n";
    const QByteArray held = bom + other + r2 + ' ' + Mcu.toLatin1() + "\r\n" + r3;
    QTest::newRow("a scrapped device's record is free again")
        << held << QByteArray() << int(KeyRelease::Released) << bom + other + r2 + "\r\n" + r3 << 2;
    QTest::newRow("a device that passed keeps it")
        << held << Other.toLatin1() + '\n' + Mcu.toLower().toLatin1() + '\n'
        << int(KeyRelease::DevicePassed) << held << 2;
    QTest::newRow("no record of the device")
        << bom + other + r2 + "\r\n"
        << QByteArray() << int(KeyRelease::NotAssigned) << bom + other + r2 + "\r\n"
        << 0;
}

// Freeing removes exactly the identifier taking appended, and only for a
// device that did not pass.
void KeysFileTest::release()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, passes);
    QFETCH(int, status);
    QFETCH(QByteArray, after);
    QFETCH(int, recordLine);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    write(path, before);
    const KeysFile keys(path);
    if (!passes.isEmpty())
        write(keys.passedPath(), passes);

    const KeyRelease release = keys.release(Mcu);
    QCOMPARE(int(release.status), status);
    QCOMPARE(release.line, recordLine);
    QCOMPARE(readAll(path), after);
    if (status != KeyRelease::Released)
        return;
    QCOMPARE(release.devEui, devEuiOf(2));
    // The next device takes the freed record.
    QCOMPARE(keys.take(QStringLiteral("5555666677778888")).line, 2);
}

// A pass is written down once, beside the keys file.
void KeysFileTest::passRecorded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    write(path, fileOf(1));
    const KeysFile keys(path);
    QString error;
    QVERIFY(keys.recordPass(Mcu, &error));
    QVERIFY(keys.recordPass(Mcu, &error));
    QVERIFY(keys.recordPass(Other, &error));
    QCOMPARE(readAll(keys.passedPath()), Mcu.toLatin1() + '\n' + Other.toLatin1() + '\n');
}

void KeysFileTest::fileProblems_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("read-only") << "read-only";
}

// A file that cannot be marked hands out no key and stays as it was.
void KeysFileTest::fileProblems()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    const bool exists = kind == QLatin1String("read-only");
    if (exists) {
        if (::geteuid() == 0)
            QSKIP("file permissions do not hold for root");
        write(path, fileOf(2));
        QFile::setPermissions(path, QFile::ReadOwner);
    }
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("keys.txt")));

    const KeyTaking taking = KeysFile(path).take(Mcu);
    QCOMPARE(int(taking.status), int(KeyTaking::FileError));
    QVERIFY(!taking.detail.isEmpty());
    QVERIFY(taking.keys.devEui.isEmpty());
    if (exists)
        QCOMPARE(readAll(path), fileOf(2));
}

void KeysFileTest::heldByAnotherStation()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    write(path, fileOf(2));
    QLockFile other(path + QStringLiteral(".lock"));
    QVERIFY(other.lock());

    const KeyTaking taking = KeysFile(path, 200).take(Mcu);
    QCOMPARE(int(taking.status), int(KeyTaking::Locked));
    QVERIFY2(taking.detail.contains(QString::number(QCoreApplication::applicationPid())),
             qPrintable(taking.detail));
    QCOMPARE(readAll(path), fileOf(2));
}

// Whenever a station dies, the file holds a whole content: the records in
// their order, the first ones marked, nothing cut off.
void KeysFileTest::killedWhileMarking()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    const int records = 800;
    write(path, fileOf(records));
    int station = 0;
    int marked = 0;
    for (int kill = 0; kill < 15; ++kill) {
        QProcess taker;
        taker.start(projectProgram("keys_taker"),
                    {path, QStringLiteral("%1").arg(++station, 8, 16, QLatin1Char('0')),
                     QString::number(records)});
        QVERIFY(taker.waitForStarted());
        // Taken while it runs: a finished QProcess reports 0, and kill(0) would hit
        // this whole process group, the test runner with it.
        const pid_t pid = pid_t(taker.processId());
        QVERIFY(pid > 0);
        // Killed while it works: after its first key, however slowly it started
        // (a sanitized build takes a while), and then at a random moment.
        taker.waitForReadyRead(10000);
        QTest::qWait(QRandomGenerator::global()->bounded(100));
        // A fast station may have marked the rest of the file and ended by itself.
        if (taker.state() != QProcess::NotRunning) {
            ::kill(pid, SIGKILL);
            QVERIFY(taker.waitForFinished());
        }

        const QList<QByteArray> lines = readAll(path).split('\n');
        QCOMPARE(lines.size(), records + 1);
        QVERIFY(lines.last().isEmpty());
        bool marking = true;
        for (int index = 0; index < records; ++index) {
            const QByteArray original = record(index + 1).toLatin1();
            const QByteArray& line = lines.at(index);
            if (line == original) {
                marking = false;
                continue;
            }
            QVERIFY2(marking && line.startsWith(original + ' ') &&
                         line.size() == original.size() + 17,
                     line.constData());
            marked = index + 1;
        }
    }
    // The stations were killed while they worked, not before they began.
    QVERIFY(marked > 15);
    qInfo("%d of %d records marked in 15 killed runs", marked, records);
}

// Two stations on one file: every key goes to one device only, until none is left.
void KeysFileTest::twoStationsShareOneFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    const int records = 120;
    write(path, fileOf(records));
    QProcess first, second;
    first.start(projectProgram("keys_taker"),
                {path, QStringLiteral("AAAAAAAA"), QStringLiteral("1000")});
    second.start(projectProgram("keys_taker"),
                 {path, QStringLiteral("BBBBBBBB"), QStringLiteral("1000")});
    QVERIFY(first.waitForFinished(120000));
    QVERIFY(second.waitForFinished(120000));

    const QStringList firstKeys = QString::fromLatin1(first.readAllStandardOutput())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList secondKeys = QString::fromLatin1(second.readAllStandardOutput())
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(firstKeys.last(), QStringLiteral("exhausted"));
    QCOMPARE(secondKeys.last(), QStringLiteral("exhausted"));
    QSet<QString> handedOut;
    for (const QStringList& keys : {firstKeys, secondKeys}) {
        for (int index = 0; index + 1 < keys.size(); ++index)
            handedOut.insert(keys.at(index));
    }
    QCOMPARE(firstKeys.size() - 1 + secondKeys.size() - 1, records);
    QCOMPARE(handedOut.size(), records);
    const QList<QByteArray> lines = readAll(path).split('\n');
    for (int index = 0; index < records; ++index)
        QVERIFY(KeysRecords::kindOf(lines.at(index)) == KeysRecords::Kind::Used);
}
