#include "tests/app/LabelPrintTest.h"

#include "app/MainWindow.h"
#include "params/core/DeviceCatalogue.h"
#include "production/labels/LabelComposer.h"
#include "production/station/StationSetup.h"
#include "tests/app/RecordingNotifier.h"
#include "tests/app/WindowValues.h"
#include "tests/production/ZbarReader.h"
#include "tests/support/FixedPrinterChooser.h"
#include "tests/support/PlantedComposition.h"
#include "tests/support/RecordingLabelOutput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstring>

namespace {

const QByteArray devEui = QByteArray::fromHex("70b3d5e75e001234");
const QByteArray appEui = QByteArray::fromHex("a1a2a3a4a5a6a7a8");
const QByteArray appKey = QByteArray::fromHex("00112233445566778899aabbccddeeff");
const QString keyText = QStringLiteral("DevEUI=70B3D5E75E001234\nAppEUI=A1A2A3A4A5A6A7A8\n"
                                       "AppKey=00112233445566778899AABBCCDDEEFF\n");

void store(DeviceValues& values, uint16_t id, QByteArray bytes)
{
    const uint16_t position = GetParamIndex(id);
    bytes.resize(GetParamSize(position));
    std::memcpy(GetParamStorage(values, position), bytes.constData(), size_t(bytes.size()));
}

QByteArrayList qrCodes(const QImage& label)
{
    return ZbarReader::read(label, ZbarReader::Output::Text);
}

// The window's texts in English, the language of the sources they are compared with.
void inEnglish(MainWindow& window)
{
    window.findChild<QComboBox*>(QStringLiteral("AppLanguage"))
        ->setCurrentText(QStringLiteral("English"));
}

// Presses the buttons of the settings dialog once it runs modally.
void pressInDialog(const QStringList& buttons)
{
    QTimer::singleShot(0, [buttons] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("settingswindow"));
        for (const QString& name : buttons)
            dialog->findChild<QAbstractButton*>(name)->click();
    });
}

} // namespace

void LabelPrintTest::init()
{
    notifier = std::make_shared<RecordingNotifier>();
    output = std::make_shared<RecordingLabelOutput>();
    window = std::make_unique<MainWindow>(notifier);
    window->SetLabelOutput(output);
    store(windowValues(*window), 1001, devEui);
    store(windowValues(*window), 1002, appEui);
    store(windowValues(*window), 1003, appKey);
    store(windowValues(*window), 1009, "QUELT fw 2.4");
}

void LabelPrintTest::cleanup()
{
    window.reset();
}

void LabelPrintTest::forcedPrint_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<bool>("frontQr");
    QTest::newRow("PK-20") << 1 << QSizeF(31, 31) << true;
    QTest::newRow("MR-61") << 6 << QSizeF(42, 14) << true;
    QTest::newRow("TH-31, no QR on the front") << 23 << QSizeF(42, 14) << false;
    QTest::newRow("DW10") << 8 << QSizeF(29, 20) << true;
    QTest::newRow("MR-62") << 14 << QSizeF(49, 29) << true;
    QTest::newRow("PK-20.RX, bar code") << 5 << QSizeF(31, 31) << false;
}

void LabelPrintTest::forcedPrint()
{
    QFETCH(int, model);
    QFETCH(QSizeF, paper);
    QFETCH(bool, frontQr);
    windowValues(*window).currentDeviceType = static_cast<EDeviceType>(model);
    window->findChild<QAbstractButton*>(QStringLiteral("printLabelButton"))->click();

    QCOMPARE(output->pages.size(), 4);
    const QImage front =
        LabelComposer::frontLabel("70B3D5E75E001234", "70B3D5E75E001234", 600, model);
    for (int copy = 0; copy < 3; ++copy) {
        QCOMPARE(output->pages[copy].label.size(), front.size());
        QCOMPARE(output->pages[copy].settings.paperSize, paper);
    }
    QCOMPARE(qrCodes(output->pages[0].label),
             frontQr ? QByteArrayList{"70B3D5E75E001234"} : QByteArrayList{});
    QCOMPARE(qrCodes(output->pages[3].label), QByteArrayList{keyText.toLatin1()});
    // The print's paper is its own: the operator's settings stay as they were.
    QCOMPARE(window->productionSettingsRecord().frontPrinter.paperSize, QSizeF(-1, -1));
    QVERIFY(notifier->messages.isEmpty());
}

void LabelPrintTest::forcedPrintGasMeterSensor_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("GZHE/GZGE") << 16;
    QTest::newRow("second hardware code") << 50;
}

void LabelPrintTest::forcedPrintGasMeterSensor()
{
    QFETCH(int, model);
    windowValues(*window).currentDeviceType = static_cast<EDeviceType>(model);
    window->printLabelWithoutTests();
    QCOMPARE(output->pages.size(), 2);
    for (const RecordingLabelOutput::Page& page : output->pages) {
        QCOMPARE(page.label.size(), QSize(685, 472)); // 29 x 20 mm at 600 dpi
        QCOMPARE(page.settings.paperSize, QSizeF(29, 20));
        QCOMPARE(qrCodes(page.label), QByteArrayList{keyText.toLatin1()});
    }
}

void LabelPrintTest::selfTestPrints()
{
    windowValues(*window).currentDeviceType = static_cast<EDeviceType>(1);
    store(windowValues(*window), 1048, QByteArray(1, 1));
    window->UpdateStateWidgets();
    QVERIFY(output->pages.isEmpty());
    store(windowValues(*window), 1048, QByteArray(1, 2));
    window->UpdateStateWidgets();
    QCOMPARE(output->pages.size(), 4);
    QCOMPARE(qrCodes(output->pages[3].label), QByteArrayList{keyText.toLatin1()});
}

void LabelPrintTest::failureStopsAndNamesPrinter()
{
    windowValues(*window).currentDeviceType = static_cast<EDeviceType>(1);
    output->refuseWith = QStringLiteral("The label printer \"Labels\" refused the label: stopped");
    window->printLabelWithoutTests();
    QCOMPARE(notifier->messages.size(), 1);
    QCOMPARE(notifier->messages[0].icon, QMessageBox::Critical);
    QCOMPARE(notifier->messages[0].text, output->refuseWith);
}

void LabelPrintTest::noPrinterChosen()
{
    windowValues(*window).currentDeviceType = static_cast<EDeviceType>(1);
    window->SetLabelOutput(nullptr); // the print queues, and no printer is chosen
    window->printLabelWithoutTests();
    QCOMPARE(notifier->messages.size(), 1);
    QCOMPARE(notifier->messages[0].title, QStringLiteral("Ошибка"));
    QCOMPARE(notifier->messages[0].text, QStringLiteral("Принтер этикеток не выбран."));
}

void LabelPrintTest::unreadableNotPrinted_data()
{
    using Fault = PlantedComposition::Fault;
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("selfTest");
    QTest::addColumn<QString>("named");
    QTest::newRow("forced print, QR code changed")
        << 1 << int(Fault::QrTextChanged) << false << "front label of DevEUI 70B3D5E75E001234";
    QTest::newRow("forced print, bars of another DevEUI")
        << 5 << int(Fault::OtherDevEui) << false << PlantedComposition::OtherDevEui;
    QTest::newRow("forced print, keys label changed")
        << 16 << int(Fault::QrTextChanged) << false << "keys label";
    QTest::newRow("after the self test, QR code changed")
        << 1 << int(Fault::QrTextChanged) << true << "front label of DevEUI 70B3D5E75E001234";
    QTest::newRow("after the self test, bars of another DevEUI")
        << 46 << int(Fault::OtherDevEui) << true << PlantedComposition::OtherDevEui;
}

void LabelPrintTest::unreadableNotPrinted()
{
    QFETCH(int, model);
    QFETCH(int, fault);
    QFETCH(bool, selfTest);
    QFETCH(QString, named);
    inEnglish(*window);
    const PlantedLabels planted{PlantedComposition::Fault(fault)};
    windowValues(*window).currentDeviceType = static_cast<EDeviceType>(model);
    if (selfTest) {
        store(windowValues(*window), 1048, QByteArray(1, 1));
        window->UpdateStateWidgets();
        store(windowValues(*window), 1048, QByteArray(1, 2));
        window->UpdateStateWidgets();
    } else {
        window->printLabelWithoutTests();
    }
    QVERIFY(output->pages.isEmpty());
    QCOMPARE(notifier->messages.size(), 1);
    QCOMPARE(notifier->messages[0].icon, QMessageBox::Critical);
    QVERIFY2(notifier->messages[0].text.startsWith(QLatin1String("Label unreadable")),
             qPrintable(notifier->messages[0].text));
    QVERIFY2(notifier->messages[0].text.contains(named), qPrintable(notifier->messages[0].text));
}

void LabelPrintTest::settingsDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<QString>("printer");
    QTest::newRow("saved") << "SettingsButton" << QStringList{"BigPrinterSettings", "SaveSettings"}
                           << "Labels";
    QTest::newRow("saved from the production face")
        << "SettingsButton2" << QStringList{"BigPrinterSettings", "SaveSettings"} << "Labels";
    QTest::newRow("cancelled") << "SettingsButton" << QStringList{"BigPrinterSettings", "Cancel"}
                               << "";
}

void LabelPrintTest::settingsDialog()
{
    QFETCH(QString, button);
    QFETCH(QStringList, pressed);
    QFETCH(QString, printer);
    window->SetPrinterChooser(std::make_shared<FixedPrinterChooser>(QStringLiteral("Labels")));
    pressInDialog(pressed);
    window->findChild<QAbstractButton*>(button)->click();
    const LabelPrinterSettings& front = window->productionSettingsRecord().frontPrinter;
    QCOMPARE(front.printerName, printer);
    QCOMPARE(front.paperSize, printer.isEmpty() ? QSizeF(-1, -1) : QSizeF(31, 31));
}

void LabelPrintTest::stationSetupAtStart_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("as saved") << QByteArray() << QString();
    QTest::newRow("newer version") << QByteArray("{\"version\": 9}") << "newer version";
    QTest::newRow("damaged") << QByteArray("{\"version\": 1,") << "damaged";
}

// What --station-setup loads at start: the same printer, paper for the production
// model and key source as saved; a refused file is named and changes nothing.
void LabelPrintTest::stationSetupAtStart()
{
    QFETCH(QByteArray, damage);
    QFETCH(QString, reason);
    inEnglish(*window);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("station.json"));
    StationSetup station;
    station.production.frontPrinter.printerName = QStringLiteral("Labels");
    station.production.frontPrinter.paperSize = QSizeF(42, 14);
    station.paperByModel = {{1, QSizeF(31, 31)}};
    station.production.keySource.warnBelow = 40;
    station.production.labelScan.scanBack = true;
    QString error;
    QVERIFY2(StationSetupFile::save(path, station, &error), qPrintable(error));
    if (!damage.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damage);
    }
    const bool loaded = window->LoadStationSetup(path);
    QCOMPARE(loaded, reason.isEmpty());
    const ProductionSettings& settings = window->productionSettingsRecord();
    if (loaded) {
        QVERIFY(notifier->messages.isEmpty());
        QCOMPARE(settings.frontPrinter.printerName, QStringLiteral("Labels"));
        QCOMPARE(settings.frontPrinter.paperSize, QSizeF(31, 31)); // the PK-20's, as saved
        QCOMPARE(settings.keySource.warnBelow, 40);
        QCOMPARE(settings.labelScan.scanBack, true);
        return;
    }
    QCOMPARE(notifier->messages.size(), 1);
    QVERIFY2(notifier->messages[0].text.contains(path), qPrintable(notifier->messages[0].text));
    QVERIFY2(notifier->messages[0].text.contains(reason), qPrintable(notifier->messages[0].text));
    QCOMPARE(settings.frontPrinter.printerName, QString());
    QCOMPARE(settings.labelScan.scanBack, false);
}
