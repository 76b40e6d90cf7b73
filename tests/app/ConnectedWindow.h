#pragma once

#include "app/MainWindow.h"
#include "tests/app/RecordingNotifier.h"
#include "tests/support/DevsimProcess.h"

#include <QStringList>
#include <memory>

class DeviceExchanger;

// A main window next to a simulated device that it finds by its USB
// identifiers, speaking English so messages read as their source texts.
class ConnectedWindow
{
public:
    explicit ConnectedWindow(const QStringList& simulatorArguments = {"--model", "1"});
    ~ConnectedWindow();

    // The window's widget of that name; the test fails at once without one.
    template <typename T> T* child(const char* name) const
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        if (found == nullptr)
            qFatal("no %s in the main window", name);
        return found;
    }

    // Presses " Connect" and waits until the window is connected.
    bool connectDevice();
    // Presses " Get settings" and waits until the settings have been read.
    bool readSettings();

    // The command codes the device received since the last call, up to and
    // including a marker command sent through the link now: everything the
    // window queued before has then gone out.
    QList<int> commandsUntilMarker();
    // Password requests among the packets commandsUntilMarker waited for.
    QList<int> passwordsSeen() const { return passwords; }

    DevsimProcess sim;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::unique_ptr<MainWindow> window;
    DeviceExchanger* link = nullptr;

private:
    int commandsSeen = 0;
    int passwordsCounted = 0;
    QList<int> passwords;
};
