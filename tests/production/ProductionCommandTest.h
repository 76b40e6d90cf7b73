#pragma once

#include <QObject>

class ProductionCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void plainRun();
    void keyRun();
    void unreadableLabel_data();
    void unreadableLabel();
    void scanBack_data();
    void scanBack();
    void oldJournalRefused();
    void stationSetup_data();
    void stationSetup();
    void exitStatus_data();
    void exitStatus();
    void keysRelease_data();
    void keysRelease();
    void labelLanguage_data();
    void labelLanguage();
};
