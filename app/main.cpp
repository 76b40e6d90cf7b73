#include "ApplicationLook.h"
#include "MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyApplicationLook(app);
    MainWindow window;
    window.show();
    return app.exec();
}
