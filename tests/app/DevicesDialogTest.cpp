#include "tests/app/DevicesDialogTest.h"

#include "app/DevicesDialog.h"
#include "app/PluggedDevicesModel.h"
#include "link/core/PortEnumerator.h"
#include "tests/app/ConnectedWindow.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

constexpr int FleetSize = 4;
constexpr int Pulled = 2;
constexpr int WaitMs = 30000;

QString eui(int n)
{
    return QStringLiteral("70B3D5E75E0001%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A PK-20 profile of three settings and an AppEUI, which no device is given.
QString pk20Profile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("profile.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(R"({"model": 1, "params": {"10": "01", "12": "00", "16": "02",)"
               R"( "57": "0102030405060708"}})");
    return path;
}

const QList<std::pair<uint16_t, QByteArray>> profileValues{
    {10, "\x01"}, {12, QByteArray(1, '\0')}, {16, "\x02"}};

int rowOf(const PluggedDevicesModel& model, const QString& port)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, PluggedDevicesModel::PortColumn).data().toString() == port)
            return row;
    }
    return -1;
}

QString cell(const PluggedDevicesModel& model, const QString& port, int column)
{
    const int row = rowOf(model, port);
    return row < 0 ? QString() : model.index(row, column).data().toString();
}

bool checkable(const PluggedDevicesModel& model, const QString& port)
{
    const int row = rowOf(model, port);
    return row >= 0 && model.flags(model.index(row, PluggedDevicesModel::PortColumn))
                           .testFlag(Qt::ItemIsUserCheckable);
}

} // namespace

void DevicesDialogTest::initTestCase()
{
    // Several links trace at once: their lines would bury the test's own.
    QLoggingCategory::setFilterRules(QStringLiteral("quelt.link.debug=false"));
}

void DevicesDialogTest::applyWithOnePulled_data()
{
    QTest::addColumn<bool>("whileWriting");
    QTest::newRow("pulled before the run: its row goes") << false;
    QTest::newRow("pulled while its settings are read: reported failed") << true;
}

void DevicesDialogTest::applyWithOnePulled()
{
    QFETCH(bool, whileWriting);
    // The main connection holds a device of its own.
    ConnectedWindow main({"--model", "1", "--dev-eui", eui(0)});
    QVERIFY(main.connectDevice());
    std::vector<std::unique_ptr<DevsimProcess>> fleet;
    QStringList entries{main.sim.portName() + ":0483:5740"};
    for (int i = 1; i <= FleetSize; ++i) {
        // The one pulled while written is paced slowly, so it is pulled mid-read.
        QStringList args{"--dev-eui", eui(i)};
        if (whileWriting && i - 1 == Pulled)
            args << "--baud"
                 << "4800";
        fleet.push_back(std::make_unique<DevsimProcess>(args));
        QVERIFY(fleet.back()->started());
        entries.append(fleet.back()->portName() + ":0483:5740");
    }
    qputenv("QUELT_SIMULATED_PORTS", entries.join(';').toLocal8Bit());
    QVector<QByteArray> appEuis;
    for (const auto& simulator : fleet)
        appEuis.append(simulator->storedValue(57));

    main.window->findChild<QAbstractButton*>(QStringLiteral("DevicesBtn"))->click();
    auto* dialog = main.window->findChild<DevicesDialog*>();
    QVERIFY(dialog);
    PluggedDevicesModel& devices = dialog->devices();
    // The pulled device's link gives up after three silent answer periods.
    devices.setLinkTimeouts(LinkTimeouts().scaled(0.1));

    // Every device is listed and identified; the main connection's is busy.
    QTRY_COMPARE_WITH_TIMEOUT(devices.rowCount(), FleetSize + 1, WaitMs);
    for (int i = 0; i < FleetSize; ++i) {
        const QString port = fleet[i]->portName();
        QTRY_VERIFY_WITH_TIMEOUT(checkable(devices, port), WaitMs);
        QCOMPARE(cell(devices, port, PluggedDevicesModel::DevEuiColumn), eui(i + 1));
        QCOMPARE(cell(devices, port, PluggedDevicesModel::ModelColumn), QString("Quelt PK-20"));
    }
    const QString busy = main.sim.portName();
    QVERIFY(!checkable(devices, busy));
    QVERIFY(cell(devices, busy, PluggedDevicesModel::OutcomeColumn).startsWith("Busy"));
    QVERIFY(
        !devices.setData(devices.index(rowOf(devices, busy), 0), Qt::Checked, Qt::CheckStateRole));

    for (const auto& simulator : fleet)
        QVERIFY(devices.setData(devices.index(rowOf(devices, simulator->portName()), 0),
                                Qt::Checked, Qt::CheckStateRole));
    QTemporaryDir dir;
    QVERIFY(dialog->loadProfile(pk20Profile(dir)));

    DevsimProcess& pulled = *fleet[Pulled];
    const QString pulledPort = pulled.portName();
    QSignalSpy finished(&devices, &PluggedDevicesModel::runFinished);
    if (!whileWriting) {
        pulled.kill();
        QTRY_COMPARE_WITH_TIMEOUT(rowOf(devices, pulledPort), -1, WaitMs);
        QCOMPARE(devices.checkedCount(), FleetSize - 1);
        QVERIFY(dialog->applyProfile());
    } else {
        QVERIFY(dialog->applyProfile());
        // Closing the dialog now would leave devices half written.
        dialog->reject();
        QVERIFY(dialog->isVisible());
        QVERIFY(QTest::qWaitFor(
            [&] {
                const auto received = pulled.received();
                return std::any_of(received.begin(), received.end(), [](const auto& trace) {
                    return trace.line.endsWith(QLatin1String(" 16"));
                });
            },
            WaitMs));
        pulled.kill();
    }
    QVERIFY(finished.wait(WaitMs) || finished.count() == 1);
    QVERIFY(!devices.running());

    // The report names each outcome.
    const QString reportPath = dir.filePath("report.json");
    QVERIFY(dialog->saveReport(reportPath));
    QFile reportFile(reportPath);
    QVERIFY(reportFile.open(QIODevice::ReadOnly));
    const QJsonObject report = QJsonDocument::fromJson(reportFile.readAll()).object();
    QHash<QString, QString> outcomes;
    for (const QJsonValue row : report.value("devices").toArray())
        outcomes.insert(row.toObject().value("port").toString(),
                        row.toObject().value("outcome").toString());
    QCOMPARE(outcomes.size(), whileWriting ? FleetSize : FleetSize - 1);
    QVERIFY(!outcomes.contains(busy));
    QCOMPARE(outcomes.value(pulledPort), whileWriting ? QString("failed") : QString());
    if (whileWriting)
        QVERIFY(
            cell(devices, pulledPort, PluggedDevicesModel::OutcomeColumn).startsWith("Unplugged"));
    QCOMPARE(report.value("ignored").toArray(), QJsonArray{57});

    // On the devices' side: the others hold the profile and their own AppEUI;
    // the main connection's device was not touched and is still connected.
    for (int i = 0; i < FleetSize; ++i) {
        if (i == Pulled)
            continue;
        const QString port = fleet[i]->portName();
        QCOMPARE(outcomes.value(port), QString("verified"));
        QCOMPARE(cell(devices, port, PluggedDevicesModel::ProgressColumn), QString("100 %"));
        for (const auto& [id, value] : profileValues)
            QCOMPARE(fleet[i]->storedValue(id), value);
        QCOMPARE(fleet[i]->storedValue(57), appEuis[i]);
    }
    QVERIFY(main.sim.storedValue(16) != profileValues.last().second);
    QVERIFY(main.window->findChild<QAbstractButton*>("DisconnectFromDeviceBtn")->isEnabled());
    dialog->reject();
    QVERIFY(!dialog->isVisible());
}

void DevicesDialogTest::profileChoice_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("said");
    QTest::newRow("not JSON") << QByteArray("{") << false << "the file is not JSON";
    QTest::newRow("no model named")
        << QByteArray(R"({"params": {"16": "02"}})") << false << "the file names no model";
    QTest::newRow("an id the model lacks") << QByteArray(R"({"model": 1, "params": {"143": "00"}})")
                                           << false << "143 is not a setting of Quelt PK-20";
    QTest::newRow("keys, addresses and the cellular password left out")
        << QByteArray(R"({"model": 21, "params": {"57": "0102030405060708", "76": )"
                      R"("31323334)" +
                      QByteArray(52, '0') + R"(", "1": "01"}})")
        << true << "1 setting(s) to write; left out: 57, 76";
}

void DevicesDialogTest::profileChoice()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, taken);
    QFETCH(QString, said);
    struct NoPorts : PortEnumerator
    {
        QList<SerialPortDescription> availablePorts() const override { return {}; }
    };
    DevicesDialog dialog(std::make_unique<NoPorts>(), [] { return MainConnection(); });
    QTemporaryDir dir;
    QFile file(dir.filePath("profile.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(document);
    file.close();
    QCOMPARE(dialog.loadProfile(file.fileName()), taken);
    const QString status = dialog.findChild<QLabel*>("DevicesStatus")->text();
    QVERIFY2(status.contains(said), qPrintable(status));
    // Nothing is checked: nothing to apply to, whatever the profile.
    QVERIFY(!dialog.findChild<QPushButton*>("ApplyProfileBtn")->isEnabled());
    QVERIFY(!dialog.applyProfile());
}
