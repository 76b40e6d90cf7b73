#include "tests/support/CliProcess.h"
#include "tests/support/DevsimProcess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// Simulators whose ports QUELT_SIMULATED_PORTS lists as the devices' USB ports.
struct Plugged
{
    explicit Plugged(const QList<QStringList>& simulatorArgs)
    {
        for (const QStringList& args : simulatorArgs)
            simulators.push_back(std::make_unique<DevsimProcess>(args));
    }
    bool started() const
    {
        return std::all_of(simulators.begin(), simulators.end(),
                           [](const auto& simulator) { return simulator->started(); });
    }
    QString variable(const QStringList& more = {}) const
    {
        QStringList entries;
        for (const auto& simulator : simulators)
            entries.append(simulator->slavePath() + QStringLiteral(":0483:5740"));
        return (entries + more).join(QLatin1Char(';'));
    }
    QString path(int index) const { return simulators.at(index)->slavePath(); }

    std::vector<std::unique_ptr<DevsimProcess>> simulators;
};

// The rows printed for a port: its words, tab-separated, one list per line.
QList<QStringList> rowsOf(const QByteArray& out, const QString& port)
{
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split('\t');
        if (words.first() == port)
            rows.append(words);
    }
    return rows;
}

QString eui(int n)
{
    return QStringLiteral("70B3D5E75E0000%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

class CliFleetTest : public QObject
{
    Q_OBJECT

private slots:
    void badInput_data();
    void badInput();
    void listEveryPluggedDevice();
    void getProfilePerDevEui();
    void firmwareToFourDevices();
};

void CliFleetTest::badInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("neither --ports nor --all")
        << QStringList{"fleet", "firmware", "FILE"} << "either --ports";
    QTest::newRow("both --ports and --all")
        << QStringList{"fleet", "firmware", "FILE", "--ports", "/dev/null", "--all"}
        << "either --ports";
    QTest::newRow("a port given twice") << QStringList{"fleet", "firmware", "FILE", "--ports",
                                                       "/dev/pts/90,/dev/pts/91,/dev/pts/90"}
                                        << "port /dev/pts/90 is given twice";
    QTest::newRow("no firmware file")
        << QStringList{"fleet", "firmware", "/nonexistent.qbf", "--all"}
        << "/nonexistent.qbf is no readable firmware file";
    QTest::newRow("get without a folder") << QStringList{"fleet", "get"} << "--dir is needed";
    QTest::newRow("unknown action") << QStringList{"fleet", "erase"} << "fleet takes";
    QTest::newRow("model not in the catalogue")
        << QStringList{"fleet", "list", "--model", "99"} << "--model takes";
}

void CliFleetTest::badInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QFile file(dir.filePath("image.qbf"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("image") == 5);
    file.close();
    args.replaceInStrings(QRegularExpression("^FILE$"), file.fileName());
    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void CliFleetTest::listEveryPluggedDevice()
{
    Plugged plugged({{"--dev-eui", eui(1)},
                     {"--model", "7", "--dev-eui", eui(2), "--firmware", "fw 3.0.1"},
                     {"--silent"}});
    DevsimProcess gasMeter({"--model", "16", "--dev-eui", eui(3)});
    QVERIFY(plugged.started() && gasMeter.started());
    // An entry whose path is gone is a device unplugged: not listed.
    const CliRun run = runCli({"fleet", "list", "--port", gasMeter.slavePath(), "--model", "16"},
                              {}, plugged.variable({"/dev/quelt-unplugged:0483:5740"}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const auto only = [&](const QString& port) {
        const QList<QStringList> rows = rowsOf(run.out, port);
        return rows.size() == 1 ? rows.first() : QStringList{};
    };
    QCOMPARE(only(plugged.path(0)),
             (QStringList{plugged.path(0), "1", eui(1), "fw 2.1.0", "Quelt PK-20"}));
    QCOMPARE(only(plugged.path(1)),
             (QStringList{plugged.path(1), "7", eui(2), "fw 3.0.1", "Quelt TK-50"}));
    QCOMPARE(only(plugged.path(2)),
             (QStringList{plugged.path(2), "silent", "-", "-", "no answer"}));
    QCOMPARE(only(gasMeter.slavePath()),
             (QStringList{gasMeter.slavePath(), "16", eui(3), "fw 2.1.0", "Quelt GZHE/GZGE"}));
    QVERIFY(!run.out.contains("quelt-unplugged"));

    const CliRun none = runCli({"fleet", "list"}, {}, "/dev/quelt-unplugged:0483:5740");
    QCOMPARE(none.exitCode, 1);
    QVERIFY2(none.err.contains("No device found"), qPrintable(none.err));
}

void CliFleetTest::getProfilePerDevEui()
{
    Plugged plugged({{"--model", "3", "--dev-eui", eui(11)},
                     {"--model", "3", "--dev-eui", eui(12)},
                     {"--model", "1", "--dev-eui", eui(13), "--wrong-size", "16"}});
    QVERIFY(plugged.started());
    plugged.simulators[1]->control("set 16 02");
    QTemporaryDir dir;
    const CliRun run = runCli({"fleet", "get", "--dir", dir.path()}, {}, plugged.variable());
    // The device whose read lost a value has no profile, and says so.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(plugged.path(2) + ": The device sent 1 value(s) of the wrong size"),
             qPrintable(run.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{eui(11) + ".json", eui(12) + ".json"}));
    for (const int n : {11, 12}) {
        QFile file(dir.filePath(eui(n) + ".json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject profile = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(profile.value("model").toInt(), 3);
        const QJsonObject params = profile.value("params").toObject();
        QCOMPARE(params.value("16").toString() == "02", n == 12);
        QVERIFY(!params.contains("57") && !params.contains("61"));
    }
}

void CliFleetTest::firmwareToFourDevices()
{
    QByteArray image;
    for (int i = 0; i < 2500; ++i)
        image.append(char(i * 17 + (i >> 5)));
    QTemporaryDir dir;
    QFile file(dir.filePath("image.qbf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();
    const QStringList size{"--fw-size", "2500"};
    Plugged plugged({size + QStringList{"--dev-eui", eui(21)},
                     size + QStringList{"--dev-eui", eui(22), "--fw-flash-corrupt"},
                     size + QStringList{"--dev-eui", eui(23), "--model", "28"},
                     size + QStringList{"--dev-eui", eui(24), "--split"}});
    QVERIFY(plugged.started());
    QStringList ports;
    for (int i = 0; i < 4; ++i)
        ports.append(plugged.path(i));
    const CliRun run = runCli({"fleet", "firmware", file.fileName(), "--ports", ports.join(',')});
    QCOMPARE(run.exitCode, 1);
    const QString sha =
        QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex());
    for (int i = 0; i < 4; ++i) {
        // Not a terminal: a line per event, the outcome last.
        const QList<QStringList> rows = rowsOf(run.out, plugged.path(i));
        QVERIFY(rows.size() >= 3);
        const QString outcome = rows.last().last();
        const bool tookFile = plugged.simulators[i]->takeLines().contains(
            QStringLiteral("firmware 2500 %1").arg(sha));
        QVERIFY(tookFile);
        if (i == 1) {
            QVERIFY2(outcome.startsWith("failed: Can't update firmware, flash memory corruption"),
                     qPrintable(outcome));
        } else {
            QCOMPARE(outcome, QStringLiteral("updated"));
            QCOMPARE(rows.last().at(2), eui(21 + i));
        }
    }
}

QTEST_GUILESS_MAIN(CliFleetTest)
#include "test_cli_fleet.moc"
