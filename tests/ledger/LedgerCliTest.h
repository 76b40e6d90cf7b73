#pragma once

#include "tests/ledger/LedgerFixture.h"

#include <QObject>

// quelt-cli ledger and quelt-cli production --ledger, end to end.
class LedgerCliTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void importAndStatus_data();
    void importAndStatus();
    void exportRecords_data();
    void exportRecords();
    void verifyNamesChangedRow_data();
    void verifyNamesChangedRow();
    void refusedLedgers_data();
    void refusedLedgers();
    void production_data();
    void production();

private:
    LedgerFixture fixture;
};
