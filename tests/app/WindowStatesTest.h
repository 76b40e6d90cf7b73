#pragma once

#include <QObject>

// What the window shows around a connection: a sign while the device is first
// read, blank state fields and unusable command buttons without a device, the
// state in the language just chosen, a greyed field's reason, the language
// chooser's names, and the main connection's device in the devices dialog.
class WindowStatesTest : public QObject
{
    Q_OBJECT

private slots:
    void readingSignUntilFirstState();
    void stateBlankAfterDisconnect_data();
    void stateBlankAfterDisconnect();
    void commandButtonsNeedDevice_data();
    void commandButtonsNeedDevice();
    void stateFollowsLanguageAtOnce();
    void greyedFieldSaysWhy_data();
    void greyedFieldSaysWhy();
    void languagesNamedInThemselves();
    void devicesDialogKnowsMainConnection();
};
