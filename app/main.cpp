#include "app/ApplicationLook.h"
#include "app/MainWindow.h"
#include "app/StartTrace.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    StartTrace::begin();
    useRasterDrawing();
    QApplication app(argc, argv);
    StartTrace::mark("application");
    applyApplicationLook(app);
    StartTrace::mark("look");
    MainWindow window;
    // The production line starts the window with --production.
    if (QCoreApplication::arguments().contains(QStringLiteral("--production")))
        window.EnterProductionFace();
    StartTrace::markFirstPaint(&window);
    window.show();
    StartTrace::mark("show");
    return app.exec();
}
