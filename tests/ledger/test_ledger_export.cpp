#include "tests/ledger/NetworkExportTest.h"

#include <QtTest>

QTEST_GUILESS_MAIN(NetworkExportTest)
