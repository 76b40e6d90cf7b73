#include "ProductionJsonTest.h"
#include "QrCommandTest.h"
#include "QrEncoderTest.h"
#include "QrWidgetTest.h"
#include "RunTestClasses.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QrEncoderTest encoder;
    ProductionJsonTest json;
    QrWidgetTest widget;
    QrCommandTest command;
    return RunTestClasses::run({&encoder, &json, &widget, &command}, argc, argv);
}
