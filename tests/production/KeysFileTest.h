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
    void fileProblems_data();
    void fileProblems();
    void heldByAnotherStation();
    void killedWhileMarking();
    void twoStationsShareOneFile();
};
