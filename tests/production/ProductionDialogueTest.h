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
    void noAnswerToStart();
    void answerTimeout_data();
    void answerTimeout();
    void startRefused_data();
    void startRefused();
    void labelsNotMade();
    void answersArriveInPieces();
    void halfAnswerWaits();
};
