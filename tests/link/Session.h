#pragma once

#include "link/core/DeviceExchanger.h"
#include "link/core/SerialDevicePort.h"
#include "tests/link/LogCapture.h"
#include "tests/support/PtyPeer.h"

#include <QSignalSpy>

// A DeviceExchanger with its trace log and every signal watched, on a serial
// port unless given another.
struct WatchedLink
{
    explicit WatchedLink(EDeviceType pickedModel,
                         std::unique_ptr<DevicePort> port = std::make_unique<SerialDevicePort>());

    static QDateTime fixedClock() { return QDateTime::fromSecsSinceEpoch(1796256000, Qt::UTC); }

    LogCapture log;
    DeviceValues values;
    DeviceExchanger link;
    QSignalSpy connected{&link, &DeviceExchanger::DeviceConnected};
    QSignalSpy disconnected{&link, &DeviceExchanger::DeviceDisconnected};
    QSignalSpy settingsLoaded{&link, &DeviceExchanger::SettingsLoaded};
    QSignalSpy stateLoaded{&link, &DeviceExchanger::StateLoaded};
    QSignalSpy info{&link, &DeviceExchanger::InfoMessage};
    QSignalSpy errors{&link, &DeviceExchanger::ErrorMessage};
    QSignalSpy exchangeErrors{&link, &DeviceExchanger::ExchangeError};
    QSignalSpy printf{&link, &DeviceExchanger::PrintfReceived};
};

// The device's end of a session's line, made before the link and gone after it.
// The link closes its port, and with it the port's lock file, while the
// pseudo-terminal still holds its number; were the terminal gone first, its
// number would go to the next one opened (another test's, when tests run side
// by side) while the lock file still names it, and that test's link would find
// its port busy.
struct PeerEnd
{
    PtyPeer peer;
};

// The link on one end of a pseudo-terminal and the test itself on the other.
struct Session : PeerEnd, WatchedLink
{
    explicit Session(EDeviceType pickedModel = PK20) : WatchedLink(pickedModel) {}

    // Opens the line and answers the identification sequence as the given model.
    bool identify(EDeviceType reported);
    // Answers every request until none comes for the given time.
    int serveUntilQuiet(EDeviceType reported, int quietMs = 300);
};
