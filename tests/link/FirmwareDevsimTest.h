#pragma once

#include <QObject>

// Whole firmware updates against the simulator's bootloader, for a model that
// takes the file at once and one that takes it in chunks on an echoing line:
// success and every fault, each followed by a fresh connection; a device left
// in its bootloader brought back.
class FirmwareDevsimTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void update_data();
    void update();
    void recoverFromBootloader_data();
    void recoverFromBootloader();
};
