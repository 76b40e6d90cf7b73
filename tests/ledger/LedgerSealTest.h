#pragma once

#include "tests/ledger/LedgerFixture.h"

#include <QObject>

// Sealed keys, the KEK, the keyed journal and the ledger's files, seen from
// outside: the raw database, the server's log, other roles, quelt-cli.
class LedgerSealTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rawDatabaseHoldsNoKey_data();
    void rawDatabaseHoldsNoKey();
    void kekRefused_data();
    void kekRefused();
    void sealedKeyOfAnotherRecord_data();
    void sealedKeyOfAnotherRecord();
    void rekey_data();
    void rekey();
    void clearLedgerRefusesWrites_data();
    void clearLedgerRefusesWrites();
    void sealClearLedger();
    void journalForgeries_data();
    void journalForgeries();
    void readOnlyRole();
    void serverLogHoldsNoKey();
    void importPassedList_data();
    void importPassedList();
    void ownerOnlyFiles();

private:
    QString kekFile(const QString& kind, const QString& name, int mode);
    QString clearLedgerCopy();

    LedgerFixture fixture;
};
