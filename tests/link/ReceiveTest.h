#pragma once

#include <QObject>

// Receive parser and request engine, against hand-made bytes on a real pseudo-terminal.
class ReceiveTest : public QObject
{
    Q_OBJECT

private slots:
    void identificationSequence();
    void twoPacketsInOneRead();
    void packetOverTwoReads_data();
    void packetOverTwoReads();
    void echoIsDropped();
    void textLines_data();
    void textLines();
    void garbageWithoutLineEndIsBounded();
    void impossibleLengthResynchronises_data();
    void impossibleLengthResynchronises();
    void checksumFailure_data();
    void checksumFailure();
    void answerDuringStateRead_data();
    void answerDuringStateRead();
    void lateCopyOfRepeatedRead();
    void debugTextLeavesHead();
    void debugTextResetsRetries();
    void markersCloseReads();
    void settingsMarkerOfModelWithoutSettings();
    void readsWaitForIdentification();
    void statePollDoesNotPileUp();
    void statusAnswers_data();
    void statusAnswers();
    void passwordLikeMarkerIsSent();
    void saveSettingsGuards_data();
    void saveSettingsGuards();
    void gzeCommandsWaitForPoll();
    void bootloaderCommandDropsQueue();
    void disconnectOnClosedPort();
    void searchDiscardsPartialPacket();
    void updateModeIdentification();
    void reconnect_data();
    void reconnect();
    void firmwareProgressWatchdog();
};
