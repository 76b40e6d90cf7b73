#pragma once

#include "tests/ledger/LedgerFixture.h"

#include <QObject>

// Several station processes on one ledger at once.
class LedgerStationsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stationsShareOnePool_data();
    void stationsShareOnePool();
    void killedStationLeavesNoHalfAssignment();

private:
    LedgerFixture fixture;
};
