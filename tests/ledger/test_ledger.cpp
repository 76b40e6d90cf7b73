#include "tests/ledger/LedgerCliTest.h"
#include "tests/ledger/LedgerCryptoTest.h"
#include "tests/ledger/LedgerSealTest.h"
#include "tests/ledger/LedgerStationsTest.h"
#include "tests/ledger/LedgerTest.h"
#include "tests/support/RunTestClasses.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    LedgerTest ledger;
    LedgerStationsTest stations;
    LedgerCliTest cli;
    LedgerSealTest seal;
    LedgerCryptoTest crypto;
    return RunTestClasses::run({&crypto, &ledger, &stations, &cli, &seal}, argc, argv);
}
