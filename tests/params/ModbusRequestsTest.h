#pragma once

#include <QObject>

// The Modbus request encodings, the 45-byte budget and the answer display.
class ModbusRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void functionList();
    void registerRequestsRoundTrip();
    void pollEntriesKeepTheirSecondByte();
    void budget_data();
    void budget();
    void maximumCount_data();
    void maximumCount();
    void countLimit_data();
    void countLimit();
    void editTexts_data();
    void editTexts();
    void answers_data();
    void answers();
    void pollValues();
};
