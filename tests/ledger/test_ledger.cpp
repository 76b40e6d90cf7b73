#include "tests/ledger/LedgerCliTest.h"
#include "tests/ledger/LedgerCryptoTest.h"
#include "tests/ledger/LedgerSealTest.h"
#include "tests/ledger/LedgerReportTest.h"
#include "tests/ledger/LedgerStationsTest.h"
#include "tests/ledger/LedgerTest.h"
#include "tests/support/RunTestClasses.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // The report's charts are drawn with fonts, which need the GUI layer.
    QGuiApplication app(argc, argv);
    LedgerTest ledger;
    LedgerStationsTest stations;
    LedgerCliTest cli;
    LedgerSealTest seal;
    LedgerCryptoTest crypto;
    LedgerReportTest report;
    return RunTestClasses::run({&crypto, &ledger, &stations, &cli, &seal, &report}, argc, argv);
}
