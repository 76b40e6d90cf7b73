// Saves the production page while a label is scanned back, as PNG files in the
// folder given: the wait for the scan, a mismatch and a match, and the printer
// settings dialog with the scan back and the station setup, in English and
// Russian. A run of quelt-devsim's test firmware (model 23) gives the device.
//   production-scan-shot docs
#include "app/MainWindow.h"
#include "production/station/StationSetup.h"
#include "production/widgets/SettingsWindow.h"
#include "tests/app/ShotMain.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/RecordingLabelSink.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool typeScan(MainWindow& window, const QString& text)
{
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("LabelScanField"));
    if (field == nullptr || !field->isVisible())
        return false;
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

bool shootLanguage(const QDir& out, const char* language, const QString& suffix)
{
    QTemporaryDir dir;
    StationSetup station;
    station.production.frontPrinter.printerName = QStringLiteral("Labels");
    station.production.frontPrinter.paperSize = QSizeF(42, 14);
    station.production.labelScan.scanBack = true;
    const QString setup = dir.filePath(QStringLiteral("station.json"));
    QString error;
    if (!StationSetupFile::save(setup, station, &error))
        return false;
    DevsimProcess device({QStringLiteral("--test-firmware"), QStringLiteral("--model"),
                          QStringLiteral("23"), QStringLiteral("--self-test-ms"),
                          QStringLiteral("300")});
    MainWindow window;
    RecordingLabelSink labels;
    window.SetProductionLabelSink(&labels);
    window.resize(1180, 720);
    window.findChild<QComboBox*>(QStringLiteral("AppLanguage"))
        ->setCurrentText(QLatin1String(language));
    if (!window.LoadStationSetup(setup))
        return false;
    window.EnterProductionFace();
    window.show();
    auto* ports = window.findChild<QComboBox*>(QStringLiteral("ComPortList"));
    ports->addItem(device.portName(), device.portName());
    ports->setCurrentIndex(ports->count() - 1);
    auto* models = window.findChild<QComboBox*>(QStringLiteral("DeviceModelForTest"));
    models->setCurrentIndex(models->findData(23));
    window.findChild<QAbstractButton*>(QStringLiteral("StartButton2"))->click();
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("LabelScanField"));
    if (!QTest::qWaitFor([field] { return field->isVisible(); }, 30000))
        return false;
    const auto save = [&](const char* what) {
        return window.grab().save(out.filePath(
            QStringLiteral("production-label-scan-%1-%2.png").arg(QLatin1String(what), suffix)));
    };
    bool saved = save("wait");
    saved = typeScan(window, QStringLiteral("0080E1150000ABCD")) && save("mismatch") && saved;
    saved = typeScan(window, QStringLiteral("70B3D5E75E001234")) && save("match") && saved;
    window.SetProductionLabelSink(nullptr);

    SettingsWindow dialog(window.productionSettingsRecord(), 23, &window);
    dialog.show();
    QApplication::processEvents();
    saved = dialog.grab().save(
                out.filePath(QStringLiteral("printer-settings-station-%1.png").arg(suffix))) &&
            saved;
    return saved;
}

bool saveScanShots(const QDir& out)
{
    return shootLanguage(out, "English", QStringLiteral("en")) &&
           shootLanguage(out, "Russian", QStringLiteral("ru"));
}

} // namespace

int main(int argc, char** argv)
{
    return runShots(argc, argv, saveScanShots);
}
