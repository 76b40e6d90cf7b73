#include "DevsimTest.h"
#include "OfflineTest.h"
#include "ReceiveTest.h"

#include <QCoreApplication>
#include <QtTest>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    OfflineTest offline;
    failures += QTest::qExec(&offline, argc, argv);
    ReceiveTest receive;
    failures += QTest::qExec(&receive, argc, argv);
    DevsimTest devsim;
    failures += QTest::qExec(&devsim, argc, argv);
    return failures;
}
