// Presses the printer settings dialog's buttons without a person: chooses the
// printer named on the command line, then "Тест печати" for the model. The label
// queue test runs it against its own print service, also with QUELT_PLANTED_LABEL
// drawing the labels wrong on purpose. Exit 0 printed, 1 failed.
#include "production/widgets/SettingsWindow.h"
#include "tests/support/FixedPrinterChooser.h"
#include "tests/support/PlantedComposition.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PlantedComposition::plantFromEnvironment();
    const QStringList args = QCoreApplication::arguments();
    bool modelValid = false;
    const int model = args.value(2).toInt(&modelValid);
    if (args.size() != 3 || !modelValid) {
        QTextStream(stderr) << "usage: settings-window-print PRINTER MODEL\n";
        return 2;
    }
    SettingsWindow::Platform platform;
    platform.chooser = std::make_shared<FixedPrinterChooser>(args[1]);
    platform.showError = [](QWidget*, const QString& title, const QString& text) {
        QTextStream(stderr) << title << ": " << text << '\n';
    };
    SettingsWindow window(ProductionSettings(), model, nullptr, platform);
    window.BigPrinterSetup();
    return window.BigPrinterTest() ? 0 : 1;
}
