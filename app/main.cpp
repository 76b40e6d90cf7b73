#include "app/ApplicationLook.h"
#include "app/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyApplicationLook(app);
    MainWindow window;
    // The production line starts the window with --production.
    if (QCoreApplication::arguments().contains(QStringLiteral("--production")))
        window.EnterProductionFace();
    window.show();
    return app.exec();
}
