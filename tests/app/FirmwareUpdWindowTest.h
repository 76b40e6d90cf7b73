#pragma once

#include <QObject>

// The firmware progress window on its own.
class FirmwareUpdWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void percentages_data();
    void percentages();
    void okHidesTheWindow();
    void longTextIsNotCutOff();
    void frame();
};
