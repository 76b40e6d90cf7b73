#include "ProductionJsonTest.h"
#include "QrCommandTest.h"
#include "QrEncoderTest.h"
#include "QrWidgetTest.h"

#include <QApplication>
#include <QtTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    QrEncoderTest encoder;
    failures += QTest::qExec(&encoder, argc, argv);
    ProductionJsonTest json;
    failures += QTest::qExec(&json, argc, argv);
    QrWidgetTest widget;
    failures += QTest::qExec(&widget, argc, argv);
    QrCommandTest command;
    failures += QTest::qExec(&command, argc, argv);
    return failures;
}
