#include "app/ApplicationLook.h"
#include "app/MainWindow.h"
#include "app/StartTrace.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    StartTrace::begin();
    useRasterDrawing();
    QApplication app(argc, argv);
    StartTrace::mark("application");
    applyApplicationLook(app);
    StartTrace::mark("look");
    MainWindow window;
    // The production line starts the window with --production, and a station
    // whose setup was saved with --station-setup FILE. Other words are Qt's.
    QCommandLineParser parser;
    const QCommandLineOption production(QStringLiteral("production"));
    const QCommandLineOption stationSetup(QStringLiteral("station-setup"), QString(),
                                          QStringLiteral("FILE"));
    parser.addOptions({production, stationSetup});
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(production))
        window.EnterProductionFace();
    StartTrace::markFirstPaint(&window);
    window.show();
    StartTrace::mark("show");
    if (parser.isSet(stationSetup))
        window.LoadStationSetup(parser.value(stationSetup));
    return app.exec();
}
