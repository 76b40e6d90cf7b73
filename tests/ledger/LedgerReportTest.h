#pragma once

#include "tests/ledger/LedgerFixture.h"

#include <QObject>

// The production report: its figures from a journal whose yield, failures,
// cycle times and run-out day are known by hand, the same figures from a
// ledger on SQLite and PostgreSQL through quelt-cli, and the XHTML it writes.
class LedgerReportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void knownFigures_data();
    void knownFigures();
    void reportOfALedger_data();
    void reportOfALedger();

private:
    LedgerFixture fixture;
};
