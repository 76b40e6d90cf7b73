#pragma once

#include <QObject>

// The station setup file: everything saved comes back, and a file that is
// unreadable, damaged, incomplete or from a newer version is refused with its
// reason.
class StationSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void paperForModel();
    void refused_data();
    void refused();
    void damaged_data();
    void damaged();
};
