#pragma once

#include "tests/ledger/LedgerFixture.h"

#include <QObject>

// The ledger library on SQLite and on a real PostgreSQL server.
class LedgerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void url_data();
    void url();
    void import_data();
    void import();
    void lifecycle_data();
    void lifecycle();
    void release_data();
    void release();
    void journal_data();
    void journal();
    void newerSchemaRefused_data();
    void newerSchemaRefused();
    void halfAssignmentRefused_data();
    void halfAssignmentRefused();
    void exportFormats_data();
    void exportFormats();

private:
    LedgerFixture fixture;
};
