#pragma once

#include <QObject>

// The " Devices" dialog of the window against simulated devices: rows come and
// go with the ports, the main connection's port is left alone, and the checked
// devices take a profile with one pulled on the way.
class DevicesDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void applyWithOnePulled_data();
    void applyWithOnePulled();
    void profileChoice_data();
    void profileChoice();
};
