#include "tests/app/ProductionPageTest.h"

#include "app/MainWindow.h"
#include "production/ledger/KekFile.h"
#include "production/line/ProductionTestDialogue.h"
#include "production/station/StationSetup.h"
#include "production/widgets/KeysLeftLabel.h"
#include "tests/app/RecordingNotifier.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/LedgerSamples.h"
#include "tests/support/RecordingLabelSink.h"
#include "tests/support/TestPrograms.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

template <typename T> T* widget(QObject* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (found == nullptr)
        qFatal("no %s in the main window", name);
    return found;
}

QList<int> itemCodes(const QComboBox* box)
{
    QList<int> codes;
    for (int index = 0; index < box->count(); ++index)
        codes.append(box->itemData(index).toInt());
    return codes;
}

void chooseProductionModel(QObject* window, int code)
{
    auto* models = widget<QComboBox>(window, "DeviceModelForTest");
    models->setCurrentIndex(models->findData(code));
}

QString paneText(QObject* window)
{
    return widget<QPlainTextEdit>(window, "plainTextEdit")->toPlainText();
}

} // namespace

void ProductionPageTest::init()
{
    notifier = std::make_shared<RecordingNotifier>();
    window = std::make_unique<MainWindow>(notifier);
    // The texts are compared in English, the language of the sources.
    widget<QComboBox>(window.get(), "AppLanguage")->setCurrentText(QStringLiteral("English"));
}

void ProductionPageTest::cleanup()
{
    window.reset();
}

void ProductionPageTest::productionFace()
{
    const char* const productionButtons[] = {"ProdTestsBtn", "StartButton2", "SettingsButton2"};
    for (const char* name : productionButtons)
        QVERIFY2(widget<QWidget>(window.get(), name)->isHidden(), name);
    auto* pages = widget<QTabWidget>(window.get(), "tabWidget");
    QCOMPARE(pages->currentIndex(), 0);

    window->EnterProductionFace();
    for (const char* name : productionButtons)
        QVERIFY2(!widget<QWidget>(window.get(), name)->isHidden(), name);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("ProductionTests"));
    QVERIFY(widget<QAbstractButton>(window.get(), "ProdTestsBtn")->isChecked());
}

// Both lists are filled, the variant shows for the EMBX board only, and a
// language change keeps what was chosen.
void ProductionPageTest::productionModelLists()
{
    auto* models = widget<QComboBox>(window.get(), "DeviceModelForTest");
    auto* variants = widget<QComboBox>(window.get(), "EmbxModel");
    QCOMPARE(itemCodes(models), (QList<int>{1,  5,  46, 2,  3,  4,  6,  14, 7,  9,  10, 26, 8,
                                            15, 25, 12, 13, 18, 20, 29, 19, 23, 36, 47, 31, 37}));
    QCOMPARE(itemCodes(variants), (QList<int>{45, 40, 41, 42, 43, 44}));
    QVERIFY(variants->isHidden());

    chooseProductionModel(window.get(), 20);
    QVERIFY(!variants->isHidden());
    variants->setCurrentIndex(3);
    widget<QComboBox>(window.get(), "AppLanguage")->setCurrentText(QString::fromUtf8("Русский"));
    QCOMPARE(models->count(), 26);
    QCOMPARE(models->currentData().toInt(), 20);
    QCOMPARE(variants->currentData().toInt(), 42);
    QCOMPARE(variants->count(), 6);

    chooseProductionModel(window.get(), 23);
    QVERIFY(variants->isHidden());
}

void ProductionPageTest::startRefused_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("printer");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("box");

    QTest::newRow("no keys file") << 5 << true
                                  << QStringLiteral("Warning: empty file with key info! Skip")
                                  << QString();
    QTest::newRow("no printer") << 23 << false << QString()
                                << QStringLiteral("Ошибка: Не заданы настройки принтера для "
                                                  "печати этикеток");
    QTest::newRow("port cannot be opened")
        << 23 << true << QString() << QStringLiteral("Error: Can't open COM-port");
}

void ProductionPageTest::startRefused()
{
    QFETCH(int, model);
    QFETCH(bool, printer);
    QFETCH(QString, pane);
    QFETCH(QString, box);

    if (printer) {
        LabelPrinterSettings settings;
        settings.printerName = QStringLiteral("Label printer");
        window->SetFrontPrinter(settings);
    }
    auto* ports = widget<QComboBox>(window.get(), "ComPortList");
    ports->clear();
    ports->addItem(QStringLiteral("gone"), QStringLiteral("/dev/quelt-no-such-port"));
    chooseProductionModel(window.get(), model);
    widget<QAbstractButton>(window.get(), "StartButton")->click();

    QCOMPARE(paneText(window.get()), pane);
    QStringList boxes;
    for (const RecordingNotifier::Message& message : notifier->messages)
        boxes.append(message.title + QStringLiteral(": ") + message.text);
    QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList{box});
}

void ProductionPageTest::keysFileChooser_data()
{
    QTest::addColumn<QString>("chosen"); // "<file>": a file that exists
    QTest::addColumn<QString>("pane");
    QTest::addColumn<bool>("kept");

    QTest::newRow("cancelled") << QString() << QStringLiteral("Warning: empty file with key info!")
                               << false;
    QTest::newRow("no such file") << QStringLiteral("/nonexistent/keys.txt")
                                  << QStringLiteral("Warning: invalid path to file with key info!")
                                  << false;
    QTest::newRow("found") << QStringLiteral("<file>")
                           << QStringLiteral("Info: file with keys is found") << true;
}

void ProductionPageTest::keysFileChooser()
{
    QFETCH(QString, chosen);
    QFETCH(QString, pane);
    QFETCH(bool, kept);

    QTemporaryDir dir;
    if (chosen == QLatin1String("<file>")) {
        chosen = dir.filePath(QStringLiteral("keys.txt"));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    window->SetKeysFileChooser([chosen] { return chosen; });
    widget<QAbstractButton>(window.get(), "readKeysButton")->click();
    QCOMPARE(paneText(window.get()), pane);

    // Whether a key model may start: without a file it warns and stays off the port.
    RecordingLabelSink labels;
    window->SetProductionLabelSink(&labels);
    auto* ports = widget<QComboBox>(window.get(), "ComPortList");
    ports->clear();
    ports->addItem(QStringLiteral("gone"), QStringLiteral("/dev/quelt-no-such-port"));
    chooseProductionModel(window.get(), 46);
    widget<QAbstractButton>(window.get(), "StartButton")->click();
    QCOMPARE(paneText(window.get()).endsWith(QLatin1String("Skip")), !kept);
    QCOMPARE(notifier->messages.size(), kept ? 1 : 0);
    window->SetProductionLabelSink(nullptr);
}

// The production face's own start button runs the dialogue on the window's port.
void ProductionPageTest::runOnTheWindowsPort()
{
    DevsimProcess device(
        {QStringLiteral("--test-firmware"), QStringLiteral("--model"), QStringLiteral("20")});
    RecordingLabelSink labels;
    window->SetProductionLabelSink(&labels);
    window->EnterProductionFace();
    auto* ports = widget<QComboBox>(window.get(), "ComPortList");
    ports->addItem(device.portName(), device.portName());
    ports->setCurrentIndex(ports->count() - 1);
    chooseProductionModel(window.get(), 20);
    widget<QComboBox>(window.get(), "EmbxModel")->setCurrentIndex(3);

    widget<QAbstractButton>(window.get(), "StartButton2")->click();
    QVERIFY(QTest::qWaitFor([&] { return labels.requests.size() == 2; }, 30000));
    QVERIFY(paneText(window.get()).endsWith(QLatin1String("Hardware:rev 3\nTest stopped\n")));
    QVERIFY(paneText(window.get()).contains(QLatin1String("AppKey:****")));
    QCOMPARE(int(labels.requests.first().model), 42);
    QCOMPARE(labels.requests.first().devEui, QStringLiteral("70B3D5E75E001234"));
    QVERIFY(notifier->messages.isEmpty());
    window->SetProductionLabelSink(nullptr);
}

// A station set up to scan labels back, loaded from its setup file: the keyboard
// scanner types into the production page's field, which has the focus while the
// run waits; a mismatch shows red with both DevEUIs and a reprint.
void ProductionPageTest::labelScannedByKeyboard_data()
{
    QTest::addColumn<QStringList>("scans");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("labelOrders");
    QTest::newRow("matched") << QStringList{"70B3D5E75E001234"} << true
                             << "Label matched: DevEUI 70B3D5E75E001234" << 2;
    QTest::newRow("mismatched, reprinted, rescanned right")
        << QStringList{"0080E1150000ABCD", "70B3D5E75E001234"} << true
        << "Label matched: DevEUI 70B3D5E75E001234" << 4;
    QTest::newRow("not scanned in time") << QStringList{} << false << "Labels not verified" << 2;
}

void ProductionPageTest::labelScannedByKeyboard()
{
    QFETCH(QStringList, scans);
    QFETCH(bool, passed);
    QFETCH(QString, shown);
    QFETCH(int, labelOrders);
    QTemporaryDir dir;
    StationSetup station;
    station.production.labelScan.scanBack = true;
    station.production.frontPrinter.printerName = QStringLiteral("Labels");
    const QString setupPath = dir.filePath(QStringLiteral("station.json"));
    QString error;
    QVERIFY2(StationSetupFile::save(setupPath, station, &error), qPrintable(error));
    QVERIFY(window->LoadStationSetup(setupPath));

    DevsimProcess device({QStringLiteral("--test-firmware"), QStringLiteral("--model"),
                          QStringLiteral("23"), QStringLiteral("--self-test-ms"),
                          QStringLiteral("300")});
    RecordingLabelSink labels;
    window->SetProductionLabelSink(&labels);
    ProductionTestTimings timings;
    timings.labelScanMs = 2000;
    window->SetProductionTimings(timings);
    window->EnterProductionFace();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* ports = widget<QComboBox>(window.get(), "ComPortList");
    ports->addItem(device.portName(), device.portName());
    ports->setCurrentIndex(ports->count() - 1);
    chooseProductionModel(window.get(), 23);
    auto* field = widget<QLineEdit>(window.get(), "LabelScanField");
    auto* prompt = widget<QLabel>(window.get(), "LabelScanPrompt");
    auto* mismatch = widget<QLabel>(window.get(), "LabelScanMismatch");
    auto* reprint = widget<QAbstractButton>(window.get(), "ReprintLabels");

    widget<QAbstractButton>(window.get(), "StartButton2")->click();
    QVERIFY(QTest::qWaitFor([&] { return field->isVisible(); }, 30000));
    QVERIFY(field->hasFocus());
    QCOMPARE(prompt->text(), QStringLiteral("Scan the label of DevEUI 70B3D5E75E001234"));
    for (const QString& scan : scans) {
        QTest::keyClicks(field, scan);
        QTest::keyClick(field, Qt::Key_Return);
        if (scan.startsWith(QLatin1String("0080"))) {
            QVERIFY(mismatch->isVisible());
            QVERIFY2(
                mismatch->text().contains(QLatin1String("This label belongs to 0080E1150000ABCD")),
                qPrintable(mismatch->text()));
            QVERIFY(mismatch->text().contains(QLatin1String("70B3D5E75E001234")));
            QVERIFY(reprint->isVisible());
            reprint->click();
        }
    }
    QVERIFY(QTest::qWaitFor([&] { return !field->isVisible(); }, 10000));
    QVERIFY2(prompt->text().startsWith(shown), qPrintable(prompt->text()));
    QCOMPARE(labels.requests.size(), labelOrders);
    QCOMPARE(paneText(window.get()).contains(QLatin1String("Labels not verified")), !passed);
    QVERIFY(widget<QAbstractButton>(window.get(), "StartButton2")->isEnabled());
    window->SetProductionLabelSink(nullptr);
}

void ProductionPageTest::keysLeftInLedger_data()
{
    QTest::addColumn<bool>("ledger");
    QTest::addColumn<int>("warnBelow");
    QTest::addColumn<QString>("text"); // empty: hidden
    QTest::addColumn<bool>("warns");

    QTest::newRow("keys file") << false << 100 << QString() << false;
    QTest::newRow("enough left") << true << 3 << "Keys left in the ledger: 3" << false;
    QTest::newRow("below the threshold")
        << true << 4 << "Warning: only 3 key(s) left in the ledger" << true;
}

// The production page counts the ledger's keys and warns below the operator's threshold.
void ProductionPageTest::keysLeftInLedger()
{
    QFETCH(bool, ledger);
    QFETCH(int, warnBelow);
    QFETCH(QString, text);
    QFETCH(bool, warns);
    QTemporaryDir dir;
    const QString url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("ledger.db"));
    QVERIFY(fillLedger(url, 3));
    window->SetKeySource({ledger, url, warnBelow, QString()});
    auto* keysLeft = widget<KeysLeftLabel>(window.get(), "KeysLeft");
    QCOMPARE(!keysLeft->isHidden(), !text.isEmpty());
    if (!text.isEmpty())
        QCOMPARE(keysLeft->text(), text);
    QCOMPARE(keysLeft->warns(), warns);
}

// A station whose ledger cannot be reached does not open the device's port.
void ProductionPageTest::unreachableLedgerStopsStart()
{
    LabelPrinterSettings printer;
    printer.printerName = QStringLiteral("quelt-test-printer");
    window->SetFrontPrinter(printer);
    window->SetKeySource(
        {true, QStringLiteral("sqlite:/nonexistent/ledger.db"), 100, sampleKek().path});
    chooseProductionModel(window.get(), 5);
    window->startTests();
    QVERIFY2(
        paneText(window.get())
            .startsWith(QLatin1String("WARNING: the key ledger cannot be reached: no ledger at")),
        qPrintable(paneText(window.get())));
    QVERIFY(widget<KeysLeftLabel>(window.get(), "KeysLeft")->warns());
    QVERIFY(notifier->messages.isEmpty());
}

// "Production report…" shows the charts of the station's ledger and saves the
// XHTML; without a ledger it says where the report comes from.
void ProductionPageTest::productionReportOfTheLedger()
{
    window->EnterProductionFace();
    QTemporaryDir dir;
    widget<QAbstractButton>(window.get(), "reportButton")->click();
    QCOMPARE(notifier->messages.size(), 1);
    QCOMPARE(notifier->messages.first().icon, QMessageBox::Critical);

    const QString url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("ledger.db"));
    QVERIFY(fillLedger(url, 3));
    window->SetKeySource({true, url, 1, QString()});
    const QString saved = dir.filePath(QStringLiteral("report.html"));
    window->SetReportFileChooser([saved] { return saved; });
    int charts = 0;
    window->SetDialogRunner([&charts](QDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            charts += label->pixmap(Qt::ReturnByValue).isNull() ? 0 : 1;
        dialog.findChild<QAbstractButton*>(QStringLiteral("SaveReportButton"))->click();
        return int(QDialog::Rejected);
    });
    widget<QAbstractButton>(window.get(), "reportButton")->click();
    QCOMPARE(charts, 7);
    QFile report(saved);
    QVERIFY(report.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(report.readAll());
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(notifier->messages.size(), 1);
}

void ProductionPageTest::ledgerKeyChecks_data()
{
    QTest::addColumn<QString>("kek");     // "sample": the ledger's own; "other": another one
    QTest::addColumn<bool>("othersRead"); // the ledger's file readable by others
    QTest::addColumn<QString>("pane");    // how the pane starts; %1: the ledger's file
    QTest::addColumn<bool>("portTried");

    QTest::newRow("another KEK")
        << "other" << false << "WARNING: the key ledger cannot be reached: the key-encryption key"
        << false;
    QTest::newRow("ledger readable by others")
        << "sample" << true << "WARNING: others may read the ledger's files: %1 (mode 0644)"
        << true;
}

// A station whose KEK does not open the ledger stays off the port; a ledger
// file others may read is named on the pane, and the run goes on.
void ProductionPageTest::ledgerKeyChecks()
{
    QFETCH(QString, kek);
    QFETCH(bool, othersRead);
    QFETCH(QString, pane);
    QFETCH(bool, portTried);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ledger.db"));
    QVERIFY(fillLedger(QStringLiteral("sqlite:") + path, 3));
    if (othersRead)
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup |
                                                QFile::ReadOther));
    QString kekPath = sampleKek().path;
    if (kek == QLatin1String("other")) {
        kekPath = dir.filePath(QStringLiteral("other.kek"));
        QString error;
        QVERIFY(KekFile::create(kekPath, &error));
    }
    LabelPrinterSettings printer;
    printer.printerName = QStringLiteral("quelt-test-printer");
    window->SetFrontPrinter(printer);
    window->SetKeySource({true, QStringLiteral("sqlite:") + path, 1, kekPath});
    auto* ports = widget<QComboBox>(window.get(), "ComPortList");
    ports->clear();
    ports->addItem(QStringLiteral("gone"), QStringLiteral("/dev/quelt-no-such-port"));
    chooseProductionModel(window.get(), 5);
    window->startTests();
    QVERIFY2(paneText(window.get()).startsWith(pane.arg(path)), qPrintable(paneText(window.get())));
    QCOMPARE(notifier->messages.size(), portTried ? 1 : 0);
}

void ProductionPageTest::waitsForKeysFile_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("the other station lets go") << false;
    QTest::newRow("the operator cancels") << true;
}

// Another station holds the keys file: the window keeps answering, says who
// holds it, keeps Start off, and goes on when the file is free or the operator
// gives up.
void ProductionPageTest::waitsForKeysFile()
{
    QFETCH(bool, cancelled);
    QTemporaryDir dir;
    const QString keys = dir.filePath(QStringLiteral("keys.txt"));
    QFile file(keys);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray record = "00000001 | 0080E1150000ABCD | ECECEFEBABABCCEE | "
                              "2B7E151628AED2A6ABF7158809CF4F3C                          \n";
    file.write(record);
    file.close();
    QProcess station;
    station.start(projectProgram("keys_lock_holder"), {keys});
    QVERIFY(station.waitForReadyRead(10000));
    QCOMPARE(station.readLine(), QByteArray("held\n"));

    DevsimProcess device(
        {QStringLiteral("--test-firmware"), QStringLiteral("--model"), QStringLiteral("5")});
    RecordingLabelSink labels;
    window->SetProductionLabelSink(&labels);
    window->findChild<ProductionTestDialogue*>()->setLockWaitMs(60000);
    window->SetKeysFileChooser([keys] { return keys; });
    widget<QAbstractButton>(window.get(), "readKeysButton")->click();
    auto* ports = widget<QComboBox>(window.get(), "ComPortList");
    ports->addItem(device.portName(), device.portName());
    ports->setCurrentIndex(ports->count() - 1);
    chooseProductionModel(window.get(), 5);
    auto* start = widget<QAbstractButton>(window.get(), "StartButton");
    start->click();

    auto* panel = widget<QWidget>(window.get(), "ProductionWaitPanel");
    auto* waiting = widget<QLabel>(window.get(), "ProductionWaitText");
    QVERIFY(QTest::qWaitFor([&] { return !panel->isHidden(); }, 30000));
    QVERIFY2(waiting->text().contains(QLatin1String("keys_lock_holder")),
             qPrintable(waiting->text()));
    QVERIFY(!start->isEnabled());
    // The window answers while it waits: a timer fires, a button does its work.
    bool fired = false;
    QTimer::singleShot(10, [&fired] { fired = true; });
    QVERIFY(QTest::qWaitFor([&] { return fired; }, 5000));
    widget<QAbstractButton>(window.get(), "readKeysButton")->click();
    QVERIFY(paneText(window.get()).endsWith(QLatin1String("Info: file with keys is found")));
    QVERIFY(!panel->isHidden());

    if (cancelled)
        widget<QAbstractButton>(window.get(), "CancelKeysFileWait")->click();
    else
        station.write("\n");
    QVERIFY(QTest::qWaitFor([&] { return start->isEnabled() && panel->isHidden(); }, 30000));
    if (cancelled) {
        QVERIFY(paneText(window.get())
                    .endsWith(QStringLiteral("The wait for the keys file was cancelled\n"
                                             "Тестирование прервано\n")));
        QVERIFY(labels.requests.isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), record);
        station.write("\n");
    } else {
        QVERIFY(QTest::qWaitFor([&] { return labels.requests.size() == 1; }, 30000));
        QCOMPARE(labels.requests.first().devEui, QStringLiteral("0080E1150000ABCD"));
    }
    QVERIFY(station.state() == QProcess::NotRunning || station.waitForFinished(10000));
    window->SetProductionLabelSink(nullptr);
}
