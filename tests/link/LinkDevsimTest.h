#pragma once

#include <QObject>

// The link against the project's device simulator over real pseudo-terminals.
class LinkDevsimTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsAndStateRoundTrip_data();
    void settingsAndStateRoundTrip();
    void linesThatMisbehave_data();
    void linesThatMisbehave();
    void malformedAnswer_data();
    void malformedAnswer();
    void passwordSequence_data();
    void passwordSequence();
    void debugTextFromDevice();
    void searchByUsbIds_data();
    void searchByUsbIds();
    void searchByNameOnly_data();
    void searchByNameOnly();
    void busyPort();
    void silentDeviceIsGivenUp();
    void twoLinksKeepTheirOwnValues();
};
