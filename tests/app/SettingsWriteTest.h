#pragma once

#include <QObject>
#include <QTemporaryDir>

// " Apply settings" against the simulator: what reaches the device, what the
// user is shown before and after, and the backup made before the write.
class SettingsWriteTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void applyAgainstDevice_data();
    void applyAgainstDevice();
    void userHearsBack_data();
    void userHearsBack();
    void firmwareUpdateBacksUpWhatWasRead();

private:
    QTemporaryDir dataHome;
};
