#pragma once

#include <QObject>

class ProductionDialogueTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void plainFlow_data();
    void plainFlow();
    void keyFlow_data();
    void keyFlow();
    void deviceSeenBefore();
    void keyWriteNotRecorded();
    void runStopped_data();
    void runStopped();
    void deviceInfoLaidOut_data();
    void deviceInfoLaidOut();
    void noAnswerToStart();
    void answerTimeout_data();
    void answerTimeout();
    void startRefused_data();
    void startRefused();
    void labelsNotMade_data();
    void labelsNotMade();
    void labelScanBack_data();
    void labelScanBack();
    void ledgerLabelledOnlyAfterMatch_data();
    void ledgerLabelledOnlyAfterMatch();
    void answersArriveInPieces();
    void halfAnswerWaits();
};
