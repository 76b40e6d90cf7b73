#pragma once

#include <QObject>

class StateTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void signalBars_data();
    void signalBars();
    void texts_data();
    void texts();
    void firmwareMajor_data();
    void firmwareMajor();
    void selfTestPrint_data();
    void selfTestPrint();
};
