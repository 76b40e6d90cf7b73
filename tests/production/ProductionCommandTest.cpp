#include "tests/production/ProductionCommandTest.h"

#include "production/station/StationSetup.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/TestPrograms.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run
{
    int status;
    QString out;
    QString err;
};

// `planted`: the labels drawn wrong on purpose by quelt-cli-planted.
Run runCli(const QStringList& args, const QString& directory, const QString& planted = QString())
{
    QProcess process;
    process.setWorkingDirectory(directory);
    if (!planted.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUELT_PLANTED_LABEL"), planted);
        process.setProcessEnvironment(environment);
    }
    process.start(projectProgram(planted.isEmpty() ? "quelt-cli" : "quelt-cli-planted"), args);
    if (!process.waitForFinished(60000))
        return {-1, {}, QStringLiteral("did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QStringList firmware(const QStringList& extra)
{
    return QStringList{QStringLiteral("--test-firmware"), QStringLiteral("--self-test-ms"),
                       QStringLiteral("300")} +
           extra;
}

const QString AppKey = QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C");

// One record of 110 characters for the DevEUI, and the file's text.
QString keysText(const QString& devEui, const QString& mark = QString())
{
    QString line = QStringLiteral("00000001 | ") + devEui +
                   QStringLiteral(" | ECECEFEBABABCCEE | ") + AppKey +
                   QString(110 - 11 - 16 - 22 - 32, QLatin1Char(' '));
    if (!mark.isEmpty())
        line += QLatin1Char(' ') + mark;
    return line + QLatin1Char('\n');
}

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toLatin1());
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The fields of a CSV line as written, quotes kept: a separator inside quotes
// does not end a field.
QStringList csvFields(const QString& line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(',') && !quoted)
            fields.append(QString());
        else
            fields.last() += c;
    }
    return fields;
}

} // namespace

// Options after the command word and before it; the labels saved as files.
void ProductionCommandTest::plainRun()
{
    DevsimProcess device(firmware({QStringLiteral("--model"), QStringLiteral("23")}));
    QTemporaryDir dir;
    const Run run = runCli({QStringLiteral("--port"), device.slavePath(), QStringLiteral("--model"),
                            QStringLiteral("23"), QStringLiteral("production"),
                            QStringLiteral("--label-dir"), QStringLiteral("labels"),
                            QStringLiteral("--journal"), QStringLiteral("journal.csv")},
                           dir.path());
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(
        run.out.endsWith(QLatin1String("Device info\nDevEui:70B3D5E75E001234\nTest stopped\n")),
        qPrintable(run.out));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("labels"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("70B3D5E75E001234_devinfo_1.png"),
                          QStringLiteral("70B3D5E75E001234_front_1.png"),
                          QStringLiteral("70B3D5E75E001234_front_2.png"),
                          QStringLiteral("70B3D5E75E001234_front_3.png")}));
    const QStringList journal = readLines(dir.filePath(QStringLiteral("journal.csv")));
    QCOMPARE(journal.size(), 2);
    QCOMPARE(journal.at(0), QStringLiteral("time,model,mcu_id,dev_eui,verdict,labels,label_check"));
    QVERIFY2(journal.at(1).endsWith(QLatin1String(",23,,70B3D5E75E001234,passed,4,")),
             qPrintable(journal.at(1)));
}

// A label that does not read back is not made: exit 1, the journal says why, and
// the device's record is spent on it but not marked as passed with labels. The
// message is in the labels' language, here English.
void ProductionCommandTest::unreadableLabel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("named");
    QTest::newRow("QR code changed") << "6"
                                     << "qr-text"
                                     << "front label of DevEUI 70B3D5E75E001234";
    QTest::newRow("bars of another DevEUI") << "5"
                                            << "other-deveui"
                                            << "0080E1150000ABCD";
}

void ProductionCommandTest::unreadableLabel()
{
    QFETCH(QString, model);
    QFETCH(QString, planted);
    QFETCH(QString, named);
    DevsimProcess device(firmware({QStringLiteral("--model"), model, QStringLiteral("--mcu-id"),
                                   QStringLiteral("0123456789abcdef")}));
    QTemporaryDir dir;
    const QString devEui = QStringLiteral("70B3D5E75E001234");
    writeFile(dir.filePath(QStringLiteral("keys.txt")), keysText(devEui));
    const Run run =
        runCli({QStringLiteral("production"), QStringLiteral("--port"), device.slavePath(),
                QStringLiteral("--model"), model, QStringLiteral("--keys"),
                QStringLiteral("keys.txt"), QStringLiteral("--label-dir"), QStringLiteral("labels"),
                QStringLiteral("--journal"), QStringLiteral("journal.csv"),
                QStringLiteral("--lang"), QStringLiteral("en")},
               dir.path(), planted);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QLatin1String("Label unreadable")), qPrintable(run.err));
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY(QDir(dir.filePath(QStringLiteral("labels"))).entryList(QDir::Files).isEmpty());
    const QStringList journal = readLines(dir.filePath(QStringLiteral("journal.csv")));
    QCOMPARE(journal.size(), 2);
    QVERIFY2(journal.at(1).endsWith(QStringLiteral(",%1,label unreadable,0,").arg(devEui)),
             qPrintable(journal.at(1)));
}

// The serial scanner's path end to end: quelt-devsim plays the scanner on a
// pseudo-terminal, and each row's scans are sent once the tool asks for one. A
// mismatch voids the label: the tool prints the device's labels again.
void ProductionCommandTest::scanBack_data()
{
    QTest::addColumn<QStringList>("scans");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("journalEnd");
    QTest::newRow("matched") << QStringList{"70B3D5E75E001234"} << 0
                             << ",70B3D5E75E001234,passed,4,matched";
    QTest::newRow("mismatched, then rescanned right")
        << QStringList{"0080E1150000ABCD", "70B3D5E75E001234"} << 0
        << ",70B3D5E75E001234,passed,8,matched";
    QTest::newRow("mismatched, not rescanned")
        << QStringList{"0080E1150000ABCD"} << 1
        << ",70B3D5E75E001234,labels not verified,8,mismatched";
    QTest::newRow("not scanned in time")
        << QStringList{} << 1 << ",70B3D5E75E001234,labels not verified,4,not scanned";
}

void ProductionCommandTest::scanBack()
{
    QFETCH(QStringList, scans);
    QFETCH(int, status);
    QFETCH(QString, journalEnd);
    DevsimProcess device(firmware({QStringLiteral("--model"), QStringLiteral("23")}));
    DevsimProcess scanner({QStringLiteral("--scanner")});
    QVERIFY(scanner.started());
    QTemporaryDir dir;
    QProcess cli;
    cli.setWorkingDirectory(dir.path());
    cli.start(projectProgram("quelt-cli"),
              {QStringLiteral("production"), QStringLiteral("--port"), device.slavePath(),
               QStringLiteral("--model"), QStringLiteral("23"), QStringLiteral("--label-dir"),
               QStringLiteral("labels"), QStringLiteral("--journal"), QStringLiteral("journal.csv"),
               QStringLiteral("--scanner"), scanner.slavePath(), QStringLiteral("--scan-timeout"),
               QStringLiteral("3")});
    QByteArray out;
    QVERIFY(QTest::qWaitFor(
        [&] {
            out += cli.readAllStandardOutput();
            return out.contains("Scan the label of DevEUI 70B3D5E75E001234");
        },
        20000));
    QByteArray err;
    for (const QString& scan : scans) {
        scanner.control(scan.toUtf8());
        // A mismatch is reported before the next scan is sent.
        if (!scan.startsWith(QLatin1String("70B3")))
            QVERIFY(QTest::qWaitFor(
                [&] {
                    err += cli.readAllStandardError();
                    return err.contains("MISMATCH");
                },
                5000));
    }
    QVERIFY(cli.waitForFinished(20000));
    err += cli.readAllStandardError();
    out += cli.readAllStandardOutput();
    QVERIFY2(cli.exitCode() == status, err.constData());
    if (scans.size() == 2 || (status == 1 && !scans.isEmpty())) {
        QVERIFY2(err.contains("this label belongs to 0080E1150000ABCD, the device is "
                              "70B3D5E75E001234"),
                 err.constData());
    }
    if (status == 1)
        QVERIFY2(err.contains("labels not verified"), err.constData());
    const QStringList journal = readLines(dir.filePath(QStringLiteral("journal.csv")));
    QCOMPARE(journal.size(), 2);
    QCOMPARE(journal.at(0), QStringLiteral("time,model,mcu_id,dev_eui,verdict,labels,label_check"));
    QVERIFY2(journal.at(1).endsWith(journalEnd), qPrintable(journal.at(1)));
}

// A journal begun before the label check was kept has no room for it: the run
// is refused before the device is touched, naming the file.
void ProductionCommandTest::oldJournalRefused()
{
    DevsimProcess device(firmware({QStringLiteral("--model"), QStringLiteral("23")}));
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("old.csv")),
              QStringLiteral("time,model,mcu_id,dev_eui,verdict,labels\n"));
    const Run run =
        runCli({QStringLiteral("production"), QStringLiteral("--port"), device.slavePath(),
                QStringLiteral("--model"), QStringLiteral("23"), QStringLiteral("--label-dir"),
                QStringLiteral("labels"), QStringLiteral("--journal"), QStringLiteral("old.csv")},
               dir.path());
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(QLatin1String("old.csv")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QLatin1String("start a new file")), qPrintable(run.err));
    QTest::qWait(300);
    QVERIFY(device.takeLines().isEmpty());
}

// A station's saved setup gives the printer and the keys file; an option given
// beside it wins; a setup that cannot be loaded stops the run before the device.
void ProductionCommandTest::stationSetup_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("keys from the setup, labels to the folder given beside it")
        << QStringList{"--label-dir", "labels"} << QByteArray() << 0 << QString();
    QTest::newRow("the setup's printer")
        << QStringList{} << QByteArray() << 1 << "Quelt-no-such-printer";
    QTest::newRow("a newer setup") << QStringList{"--label-dir", "labels"}
                                   << QByteArray("{\"version\": 2}") << 2 << "newer version";
    QTest::newRow("a damaged setup")
        << QStringList{"--label-dir", "labels"} << QByteArray("{\"version\"") << 2 << "damaged";
}

void ProductionCommandTest::stationSetup()
{
    QFETCH(QStringList, extra);
    QFETCH(QByteArray, damage);
    QFETCH(int, status);
    QFETCH(QString, said);
    DevsimProcess device(
        firmware({QStringLiteral("--model"), QStringLiteral("5"), QStringLiteral("--mcu-id"),
                  QStringLiteral("0123456789abcdef")}));
    QTemporaryDir dir;
    const QString devEui = QStringLiteral("0080E1150000ABCD");
    writeFile(dir.filePath(QStringLiteral("station-keys.txt")), keysText(devEui));
    StationSetup station;
    station.production.frontPrinter.printerName = QStringLiteral("Quelt-no-such-printer");
    station.production.stationName = QStringLiteral("line-7");
    station.keysFile = dir.filePath(QStringLiteral("station-keys.txt"));
    const QString setup = dir.filePath(QStringLiteral("station.json"));
    QString error;
    QVERIFY2(StationSetupFile::save(setup, station, &error), qPrintable(error));
    if (!damage.isEmpty())
        writeFile(setup, QString::fromLatin1(damage));

    const Run run =
        runCli(QStringList{QStringLiteral("production"), QStringLiteral("--port"),
                           device.slavePath(), QStringLiteral("--model"), QStringLiteral("5"),
                           QStringLiteral("--station-setup"), setup} +
                   extra,
               dir.path());
    QVERIFY2(run.status == status, qPrintable(run.err + run.out));
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    const bool keyTaken = device.takeLines().contains(
        QStringLiteral("rx set_dev_info %1 ECECEFEBABABCCEE %2").arg(devEui, AppKey));
    QCOMPARE(keyTaken, status != 2);
}

// The key is masked on standard output, spent in the file, and the journal
// grows by one line per run.
void ProductionCommandTest::keyRun()
{
    DevsimProcess device(
        firmware({QStringLiteral("--model"), QStringLiteral("5"), QStringLiteral("--mcu-id"),
                  QStringLiteral("0123456789abcdef")}));
    QTemporaryDir dir;
    const QString devEui = QStringLiteral("0080E1150000ABCD");
    writeFile(dir.filePath(QStringLiteral("keys.txt")), keysText(devEui));
    const QStringList args{
        QStringLiteral("production"), QStringLiteral("--port"),      device.slavePath(),
        QStringLiteral("--model"),    QStringLiteral("5"),           QStringLiteral("--keys"),
        QStringLiteral("keys.txt"),   QStringLiteral("--label-dir"), QStringLiteral("labels"),
        QStringLiteral("--journal"),  QStringLiteral("journal.csv")};
    const Run first = runCli(args, dir.path());
    QVERIFY2(first.status == 0, qPrintable(first.err + first.out));
    QVERIFY(first.out.contains(QStringLiteral("AppKEY:****************************4F3C\n")));
    QVERIFY(!first.out.contains(AppKey));
    QVERIFY(device.takeLines().contains(
        QStringLiteral("rx set_dev_info %1 ECECEFEBABABCCEE %2").arg(devEui, AppKey)));
    QCOMPARE(readLines(dir.filePath(QStringLiteral("keys.txt"))),
             QStringList{keysText(devEui, QStringLiteral("0123456789ABCDEF")).trimmed()});
    QCOMPARE(QDir(dir.filePath(QStringLiteral("labels"))).entryList(QDir::Files),
             (QStringList{devEui + QStringLiteral("_front_1.png"),
                          devEui + QStringLiteral("_front_2.png")}));

    // The same device again: its keys, no new record spent.
    const Run second = runCli(args, dir.path());
    QCOMPARE(second.status, 0);
    QVERIFY(second.out.contains(QStringLiteral("ВНИМАНИЕ: Обнаружено повторное использование")));
    const QStringList journal = readLines(dir.filePath(QStringLiteral("journal.csv")));
    QCOMPARE(journal.size(), 3);
    for (int run = 1; run <= 2; ++run)
        QVERIFY2(journal.at(run).endsWith(
                     QStringLiteral(",5,0123456789ABCDEF,%1,passed,2,").arg(devEui)),
                 qPrintable(journal.at(run)));
}

void ProductionCommandTest::exitStatus_data()
{
    QTest::addColumn<QStringList>("device"); // empty: no device, a port that is not there
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("verdict"); // in the journal; empty: no journal line
    QTest::addColumn<QString>("devEuiField"); // as the journal writes it; empty: not checked

    const QStringList labels{QStringLiteral("--label-dir"), QStringLiteral("labels")};
    const QStringList keyModel{QStringLiteral("--model"), QStringLiteral("46"),
                               QStringLiteral("--keys"), QStringLiteral("keys.txt")};
    const QString freshKey = keysText(QStringLiteral("0080E1150000ABCD"));
    QTest::newRow("no printer and no label folder")
        << QStringList{QStringLiteral("--model"), QStringLiteral("23")}
        << QStringList{QStringLiteral("--model"), QStringLiteral("23")} << QString() << 2
        << QString() << QString();
    QTest::newRow("both printer and label folder")
        << QStringList{QStringLiteral("--model"), QStringLiteral("23")}
        << QStringList{QStringLiteral("--model"), QStringLiteral("23"), QStringLiteral("--printer"),
                       QStringLiteral("P")} +
               labels
        << QString() << 2 << QString() << QString();
    QTest::newRow("model not on the production list")
        << QStringList{QStringLiteral("--model"), QStringLiteral("11")}
        << QStringList{QStringLiteral("--model"), QStringLiteral("11")} + labels << QString() << 2
        << QString() << QString();
    QTest::newRow("key model without keys file")
        << QStringList{QStringLiteral("--model"), QStringLiteral("5")}
        << QStringList{QStringLiteral("--model"), QStringLiteral("5")} + labels << QString() << 2
        << QString() << QString();
    QTest::newRow("port not there")
        << QStringList() << QStringList{QStringLiteral("--model"), QStringLiteral("23")} + labels
        << QString() << 1 << "port not opened" << QString();
    QTest::newRow("no answer") << QStringList{QStringLiteral("--quiet-at"), QStringLiteral("start")}
                               << QStringList{QStringLiteral("--model"), QStringLiteral("1")} +
                                      labels
                               << QString() << 1 << "answer timeout" << QString();
    QTest::newRow("test failed") << QStringList{QStringLiteral("--model"), QStringLiteral("23"),
                                                QStringLiteral("--verdict"), QStringLiteral("fail")}
                                 << QStringList{QStringLiteral("--model"), QStringLiteral("23")} +
                                        labels
                                 << QString() << 3 << "test failed" << QString();
    QTest::newRow("key write failed")
        << QStringList{QStringLiteral("--model"), QStringLiteral("46"),
                       QStringLiteral("--key-write"), QStringLiteral("fail")}
        << keyModel + labels << freshKey << 3 << "key write failed" << QString();
    QTest::newRow("key write answered with ok inside a word")
        << QStringList{QStringLiteral("--model"), QStringLiteral("46"),
                       QStringLiteral("--key-answer"), QStringLiteral("Device info set: lookup")}
        << keyModel + labels << freshKey << 3 << "key write failed" << QString();
    // What the device sent is quoted unless it is 16 hexadecimal digits.
    QTest::newRow("malformed DevEUI")
        << QStringList{QStringLiteral("--model"), QStringLiteral("1"), QStringLiteral("--dev-eui"),
                       QStringLiteral("70B3D5E75E00123")}
        << QStringList{QStringLiteral("--model"), QStringLiteral("1")} + labels << QString() << 3
        << "bad device answer" << "\"70B3D5E75E00123\"";
    QTest::newRow("DevEUI that reads as more fields")
        << QStringList{QStringLiteral("--model"), QStringLiteral("1"), QStringLiteral("--dev-eui"),
                       QStringLiteral("70B3D5E75E000001,passed,3")}
        << QStringList{QStringLiteral("--model"), QStringLiteral("1")} + labels << QString() << 3
        << "bad device answer" << "\"70B3D5E75E000001,passed,3\"";
    QTest::newRow("DevEUI with a quote")
        << QStringList{QStringLiteral("--model"), QStringLiteral("1"), QStringLiteral("--dev-eui"),
                       QStringLiteral("70B3\"D5E75E0001")}
        << QStringList{QStringLiteral("--model"), QStringLiteral("1")} + labels << QString() << 3
        << "bad device answer" << "\"70B3\"\"D5E75E0001\"";
    QTest::newRow("keys exhausted")
        << QStringList{QStringLiteral("--model"), QStringLiteral("46")} << keyModel + labels
        << keysText(QStringLiteral("0080E1150000ABCD"), QStringLiteral("1111222233334444")) << 4
        << "no usable key" << QString();
    // Found before the device is touched: no run, so no journal line.
    QTest::newRow("malformed record")
        << QStringList{QStringLiteral("--model"), QStringLiteral("46")} << keyModel + labels
        << QStringLiteral("00000001 | not a key\n") << 4 << QString() << QString();
    QTest::newRow("labels cannot be printed")
        << QStringList{QStringLiteral("--model"), QStringLiteral("23")}
        << QStringList{QStringLiteral("--model"), QStringLiteral("23"), QStringLiteral("--printer"),
                       QStringLiteral("quelt-no-such-printer")}
        << QString() << 1 << "labels not made" << QString();
}

void ProductionCommandTest::exitStatus()
{
    QFETCH(QStringList, device);
    QFETCH(QStringList, args);
    QFETCH(QString, keys);
    QFETCH(int, status);
    QFETCH(QString, verdict);
    QFETCH(QString, devEuiField);

    QTemporaryDir dir;
    if (!keys.isEmpty())
        writeFile(dir.filePath(QStringLiteral("keys.txt")), keys);
    std::unique_ptr<DevsimProcess> simulator;
    QString port = QStringLiteral("/dev/quelt-no-such-port");
    if (!device.isEmpty()) {
        simulator = std::make_unique<DevsimProcess>(firmware(device));
        port = simulator->slavePath();
    }
    const Run run = runCli(QStringList{QStringLiteral("production"), QStringLiteral("--port"), port,
                                       QStringLiteral("--journal"), QStringLiteral("journal.csv")} +
                               args,
                           dir.path());
    QVERIFY2(run.status == status, qPrintable(run.err + run.out));
    QVERIFY(!run.err.isEmpty() || status == 3 || status == 4);
    const QStringList journal = readLines(dir.filePath(QStringLiteral("journal.csv")));
    if (verdict.isEmpty()) {
        QVERIFY(journal.isEmpty());
        return;
    }
    QCOMPARE(journal.size(), 2);
    const QStringList fields = csvFields(journal.at(1));
    QCOMPARE(fields.size(), 7);
    QCOMPARE(fields.mid(4), (QStringList{verdict, QStringLiteral("0"), QString()}));
    if (!devEuiField.isEmpty())
        QCOMPARE(fields.at(3), devEuiField);
    QVERIFY(QDir(dir.filePath(QStringLiteral("labels"))).entryList(QDir::Files).isEmpty());
}

void ProductionCommandTest::keysRelease_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("passes"); // keys.txt.passed; empty: none
    QTest::addColumn<QString>("mcuId");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("after"); // the keys file afterwards

    const QString devEui = QStringLiteral("0080E1150000ABCD");
    const QString held = keysText(devEui, QStringLiteral("0123456789ABCDEF"));
    QTest::newRow("freed") << held << QString() << "0123456789abcdef" << 0 << keysText(devEui);
    QTest::newRow("device passed") << held << "0123456789ABCDEF\n"
                                   << "0123456789ABCDEF" << 3 << held;
    QTest::newRow("no record of the device")
        << held << QString() << "1111222233334444" << 4 << held;
    QTest::newRow("not an identifier") << held << QString() << "0123" << 2 << held;
}

void ProductionCommandTest::keysRelease()
{
    QFETCH(QString, keys);
    QFETCH(QString, passes);
    QFETCH(QString, mcuId);
    QFETCH(int, status);
    QFETCH(QString, after);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("keys.txt")), keys);
    if (!passes.isEmpty())
        writeFile(dir.filePath(QStringLiteral("keys.txt.passed")), passes);

    const Run run =
        runCli({QStringLiteral("keys"), QStringLiteral("release"), QStringLiteral("--keys"),
                QStringLiteral("keys.txt"), QStringLiteral("--mcu-id"), mcuId},
               dir.path());
    QVERIFY2(run.status == status, qPrintable(run.err + run.out));
    QVERIFY(status == 0 ? run.out.contains(QLatin1String("line 1")) : !run.err.isEmpty());
    QFile file(dir.filePath(QStringLiteral("keys.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(file.readAll()), after);
}

void ProductionCommandTest::labelLanguage_data()
{
    QTest::addColumn<QStringList>("lang"); // empty: the default
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("other");
    QTest::newRow("Russian by default") << QStringList() << "ru"
                                        << "en";
    QTest::newRow("English") << QStringList{QStringLiteral("--lang"), QStringLiteral("en")} << "en"
                             << "ru";
}

// The labels are those quelt-cli label makes in the language asked for.
void ProductionCommandTest::labelLanguage()
{
    QFETCH(QStringList, lang);
    QFETCH(QString, expected);
    QFETCH(QString, other);
    DevsimProcess device(firmware({QStringLiteral("--model"), QStringLiteral("1")}));
    QTemporaryDir dir;
    const Run run =
        runCli(QStringList{QStringLiteral("production"), QStringLiteral("--port"),
                           device.slavePath(), QStringLiteral("--model"), QStringLiteral("1"),
                           QStringLiteral("--label-dir"), QStringLiteral("labels")} +
                   lang,
               dir.path());
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY(run.out.endsWith(QLatin1String("Test stopped\n")));
    for (const QString& language : {expected, other}) {
        const Run label =
            runCli({QStringLiteral("label"), QStringLiteral("--model"), QStringLiteral("1"),
                    QStringLiteral("--deveui"), QStringLiteral("70B3D5E75E001234"),
                    QStringLiteral("--lang"), language, QStringLiteral("--png"), language + ".png"},
                   dir.path());
        QVERIFY2(label.status == 0, qPrintable(label.err));
    }
    const QImage made(dir.filePath(QStringLiteral("labels/70B3D5E75E001234_front_1.png")));
    QVERIFY(!made.isNull());
    QCOMPARE(made, QImage(dir.filePath(expected + QStringLiteral(".png"))));
    QVERIFY(made != QImage(dir.filePath(other + QStringLiteral(".png"))));
}
