#pragma once

#include <QObject>

class KeysFileTest : public QObject
{
    Q_OBJECT

private slots:
    void takeFromLines_data();
    void takeFromLines();
    void lineEndsKept_data();
    void lineEndsKept();
    void release_data();
    void release();
    void passRecorded();
    void fileProblems_data();
    void fileProblems();
    void heldByAnotherStation();
    void killedWhileMarking();
    void twoStationsShareOneFile();
};
