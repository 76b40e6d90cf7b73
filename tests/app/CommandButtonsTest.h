#pragma once

#include <QObject>

// The command buttons and the password field, against the device simulator.
class CommandButtonsTest : public QObject
{
    Q_OBJECT

private slots:
    void eachButtonSendsItsCode_data();
    void eachButtonSendsItsCode();
    void commandWithoutDeviceShowsNothing();
    void password_data();
    void password();
    void passwordFieldTakesHexDigitsOnly_data();
    void passwordFieldTakesHexDigitsOnly();
};
