// Runs the window's prints without a person, on the printer named on the
// command line: the forced print of a connected MR-61 (42 x 14 mm labels), then
// the production test of a PK-20.RX on the test firmware's port, which programs
// a key from the keys file and prints its bar code labels. The label queue test
// runs it against its own print service and checks each label's paper, and with
// QUELT_PLANTED_LABEL, drawing the labels wrong on purpose, that none is printed.
// Exit 0 when both printed, 1 otherwise.
#include "app/MainWindow.h"
#include "app/UserNotifier.h"
#include "params/core/DeviceCatalogue.h"
#include "params/core/StoredParameter.h"
#include "production/line/ProductionTestDialogue.h"
#include "tests/app/WindowValues.h"
#include "tests/support/PlantedComposition.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTextStream>
#include <QTimer>

namespace {

class StandardErrorNotifier : public UserNotifier
{
public:
    void ShowModal(QWidget*, QMessageBox::Icon, const QString& title, const QString& text) override
    {
        QTextStream(stderr) << title << ": " << text << '\n';
    }
    void Show(QMessageBox::Icon icon, const QString& title, const QString& text) override
    {
        ShowModal(nullptr, icon, title, text);
    }
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
    bool ShowSettings(QWidget*, const SettingsTable&) override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PlantedComposition::plantFromEnvironment();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: window-production-print PRINTER PORT KEYS\n";
        return 2;
    }
    MainWindow window(std::make_shared<StandardErrorNotifier>());
    LabelPrinterSettings printer;
    printer.printerName = args[1];
    window.SetFrontPrinter(printer);

    DeviceValues& values = windowValues(window);
    StoredParameter::store(values, 1001, QByteArray::fromHex("70b3d5e75e006161"));
    StoredParameter::store(values, 1002, QByteArray::fromHex("ececefebababccee"));
    StoredParameter::store(values, 1003, QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c"));
    values.currentDeviceType = MR61;
    window.printLabelWithoutTests();

    window.SetKeysFileChooser([&args] { return args[3]; });
    window.ReadTestKeysSlot();
    auto* ports = window.findChild<QComboBox*>(QStringLiteral("ComPortList"));
    ports->addItem(args[2], args[2]);
    ports->setCurrentIndex(ports->count() - 1);
    auto* models = window.findChild<QComboBox*>(QStringLiteral("DeviceModelForTest"));
    models->setCurrentIndex(models->findData(int(PK20_RX)));
    auto* dialogue = window.findChild<ProductionTestDialogue*>();
    int status = 1;
    QObject::connect(dialogue, &ProductionTestDialogue::finished,
                     [&status](ProductionTestDialogue::Outcome outcome) {
                         status = outcome == ProductionTestDialogue::Outcome::Passed ? 0 : 1;
                         QCoreApplication::quit();
                     });
    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
    window.findChild<QAbstractButton*>(QStringLiteral("StartButton"))->click();
    app.exec();
    return status;
}
