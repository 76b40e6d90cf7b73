#pragma once

#include <QObject>
#include <QTemporaryDir>

// " Apply settings" against the simulator: what reaches the device, what the
// user is shown before and after, the backup made before a write or a firmware
// update and its restore, and the pages locked while they do not hold this
// device's values.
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
    void firmwareUpdateReadsUnreadSettings_data();
    void firmwareUpdateReadsUnreadSettings();
    void fieldsLockedUntilRead_data();
    void fieldsLockedUntilRead();
    void editDuringReadCannotOverwrite();
    void droppedValueWrittenOnlyWhenEdited_data();
    void droppedValueWrittenOnlyWhenEdited();
    void historyRestore_data();
    void historyRestore();
    void reviewInFieldTerms_data();
    void reviewInFieldTerms();
    void changedOnDeviceIsKept_data();
    void changedOnDeviceIsKept();

private:
    QTemporaryDir dataHome;
};
