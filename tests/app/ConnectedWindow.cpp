#include "tests/app/ConnectedWindow.h"

#include "link/core/DeviceExchanger.h"
#include "link/core/PacketFormat.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QtTest>

namespace {

const char* const SimulatedPorts = "QUELT_SIMULATED_PORTS";

// No button sends it; the device only answers it.
constexpr si_cmd_e MarkerCommand = DeviceCommand::StartTest;

QList<int> valuesFrom(const QList<DevsimProcess::Trace>& traces, int first)
{
    QList<int> values;
    for (int i = first; i < traces.size(); ++i)
        values.append(traces.at(i).line.section(QLatin1Char(' '), 2, 2).toInt());
    return values;
}

} // namespace

ConnectedWindow::ConnectedWindow(const QStringList& simulatorArguments) : sim(simulatorArguments)
{
    if (!sim.started())
        return;
    qputenv(SimulatedPorts, sim.portName().toLocal8Bit() + ":0483:5740");
    window = std::make_unique<MainWindow>(notifier);
    window->findChild<QComboBox*>(QStringLiteral("AppLanguage"))->setCurrentText("English");
    link = window->findChild<DeviceExchanger*>();
}

bool ConnectedWindow::connectDevice()
{
    if (!window)
        return false;
    auto* disconnect =
        window->findChild<QAbstractButton*>(QStringLiteral("DisconnectFromDeviceBtn"));
    window->findChild<QAbstractButton*>(QStringLiteral("ConnectToDeviceBtn"))->click();
    return QTest::qWaitFor([disconnect] { return disconnect->isEnabled(); }, 10000);
}

bool ConnectedWindow::readSettings()
{
    if (!window)
        return false;
    QSignalSpy loaded(link, &DeviceExchanger::SettingsLoaded);
    window->findChild<QAbstractButton*>(QStringLiteral("DownloadSettingsBtn"))->click();
    return loaded.wait(10000);
}

ConnectedWindow::~ConnectedWindow()
{
    window.reset();
    qunsetenv(SimulatedPorts);
}

QList<int> ConnectedWindow::commandsUntilMarker()
{
    link->SendCommand(MarkerCommand);
    QList<int> codes;
    const bool markerBack = QTest::qWaitFor(
        [this, &codes] {
            codes = valuesFrom(sim.received(PacketFormat::CommandRequest), commandsSeen);
            return !codes.isEmpty() && codes.last() == MarkerCommand;
        },
        10000);
    commandsSeen += codes.size();
    const QList<DevsimProcess::Trace> passwordTraces = sim.received(PacketFormat::PasswordRequest);
    passwords = valuesFrom(passwordTraces, passwordsCounted);
    passwordsCounted = passwordTraces.size();
    if (markerBack)
        codes.removeLast();
    else
        codes.append(-1); // the marker never came back: nothing after this can be trusted
    return codes;
}
