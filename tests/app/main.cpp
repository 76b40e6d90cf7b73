#include "MainWindowTest.h"
#include "StateTextsTest.h"

#include <QApplication>
#include <QtTest>

// One executable for the application shell: the state texts, then the window.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StateTextsTest stateTexts;
    MainWindowTest mainWindow;
    int failed = QTest::qExec(&stateTexts, argc, argv);
    failed += QTest::qExec(&mainWindow, argc, argv);
    return failed;
}
