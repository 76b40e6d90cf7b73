#include "tests/production/SettingsWindowTest.h"

#include "production/labels/LabelPrinterSetup.h"
#include "production/widgets/SettingsWindow.h"
#include "tests/production/ZbarReader.h"
#include "tests/support/FixedPrinterChooser.h"
#include "tests/support/PlantedComposition.h"
#include "tests/support/RecordingLabelOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Shown
{
    QString title;
    QString text;
};

// A dialog whose outside world is recorded.
struct Fixture
{
    explicit Fixture(int model, const QString& chosen = QStringLiteral("Labels"),
                     const ProductionSettings& settings = ProductionSettings())
        : chooser(std::make_shared<FixedPrinterChooser>(chosen)),
          output(std::make_shared<RecordingLabelOutput>())
    {
        SettingsWindow::Platform platform;
        platform.chooser = chooser;
        platform.output = output;
        platform.showError = [this](QWidget*, const QString& title, const QString& text) {
            errors.append({title, text});
        };
        platform.chooseStationFile = [this](QWidget*, bool) { return stationFile; };
        window = std::make_unique<SettingsWindow>(settings, model, nullptr, platform);
    }

    QPushButton* button(const char* name) const
    {
        return window->findChild<QPushButton*>(QLatin1String(name));
    }

    template <typename T> T* widget(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }

    std::shared_ptr<FixedPrinterChooser> chooser;
    std::shared_ptr<RecordingLabelOutput> output;
    QList<Shown> errors;
    QString stationFile; // what the station file dialog answers
    std::unique_ptr<SettingsWindow> window;
};

ProductionSettings filledSettings()
{
    ProductionSettings settings;
    settings.name = QStringLiteral("line 2");
    settings.frontPrinter.printerName = QStringLiteral("Old");
    settings.frontPrinter.paperSize = QSizeF(50, 30);
    settings.frontPrinter.marginLeft = 1.5;
    settings.frontPrinter.marginTop = 2;
    settings.secondPrinter.printerName = QStringLiteral("Second");
    settings.text1 = QStringLiteral("a");
    settings.text4 = QStringLiteral("d");
    return settings;
}

} // namespace

void SettingsWindowTest::form()
{
    Fixture fixture(1);
    QCOMPARE(fixture.window->objectName(), QStringLiteral("settingswindow"));
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Dialog"));
    const struct
    {
        const char* name;
        const char* caption;
    } buttons[] = {{"BigPrinterSettings", "Настройки принтера этикеток"},
                   {"BigPrinterTest", "Тест печати"},
                   {"printLabel", "Печать этикетки"},
                   {"SaveSettings", "Сохранить"},
                   {"Cancel", "Отмена"}};
    for (const auto& expected : buttons) {
        QPushButton* button = fixture.button(expected.name);
        QVERIFY2(button, expected.name);
        QCOMPARE(button->text(), QString::fromUtf8(expected.caption));
    }
    QVERIFY(fixture.button("printLabel")->isHidden());
}

void SettingsWindowTest::choosePrinter_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QSizeF>("paper");
    for (int model : {8, 11, 12, 13, 15, 17, 27, 37})
        QTest::addRow("model %d", model) << model << QSizeF(29, 20);
    for (int model : {6, 9})
        QTest::addRow("model %d", model) << model << QSizeF(42, 14);
    QTest::addRow("model 14") << 14 << QSizeF(49, 29);
    // Its own table: the other sensors and wide labels get the square paper here.
    for (int model : {1, 5, 16, 18, 19, 23, 28, 42, 50})
        QTest::addRow("model %d", model) << model << QSizeF(31, 31);
}

void SettingsWindowTest::choosePrinter()
{
    QFETCH(int, model);
    QFETCH(QSizeF, paper);
    Fixture fixture(model, QStringLiteral("Labels"), filledSettings());
    fixture.button("BigPrinterSettings")->click();
    QCOMPARE(fixture.chooser->asked, 1);
    const ProductionSettings& settings = fixture.window->settings();
    QCOMPARE(settings.frontPrinter.printerName, QStringLiteral("Labels"));
    QCOMPARE(settings.frontPrinter.paperSize, paper);
    QCOMPARE(settings.frontPrinter.marginLeft, 0.0);
    QCOMPARE(settings.frontPrinter.marginTop, 0.0);
    QCOMPARE(settings.frontPrinter.marginRight, 0.0);
    QCOMPARE(settings.frontPrinter.marginBottom, 0.0);
    // The rest passes through.
    QCOMPARE(settings.name, QStringLiteral("line 2"));
    QCOMPARE(settings.secondPrinter.printerName, QStringLiteral("Second"));
    QCOMPARE(settings.text4, QStringLiteral("d"));
}

void SettingsWindowTest::cancelledChoiceKeepsSettings()
{
    Fixture fixture(1, QString(), filledSettings());
    fixture.window->BigPrinterSetup();
    QCOMPARE(fixture.chooser->asked, 1);
    QCOMPARE(fixture.window->settings().frontPrinter.printerName, QStringLiteral("Old"));
    QCOMPARE(fixture.window->settings().frontPrinter.marginLeft, 1.5);
}

void SettingsWindowTest::saveAndCancel()
{
    Fixture saved(1);
    saved.window->show();
    saved.button("SaveSettings")->click();
    QCOMPARE(saved.window->result(), int(QDialog::Accepted));

    Fixture cancelled(1);
    cancelled.window->show();
    cancelled.button("Cancel")->click();
    QCOMPARE(cancelled.window->result(), int(QDialog::Rejected));
}

void SettingsWindowTest::keySource_data()
{
    QTest::addColumn<bool>("ledger");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("kek");
    QTest::addColumn<bool>("saved");

    const QString kek = QStringLiteral("/etc/quelt/line.kek");
    QTest::newRow("keys file") << false << "anything"
                               << "" << true;
    QTest::newRow("PostgreSQL ledger") << true << "postgresql://line@db/keys" << kek << true;
    QTest::newRow("SQLite ledger") << true << "sqlite:/var/lib/line.db" << kek << true;
    QTest::newRow("password in the URL") << true << "postgresql://line:pw@db/keys" << kek << false;
    QTest::newRow("no URL") << true << "" << kek << false;
    QTest::newRow("no key-encryption key") << true << "sqlite:/var/lib/line.db"
                                           << "" << false;
}

// The keys' source is carried through the dialog; a ledger without a usable
// URL or without the file of its key-encryption key is not saved.
void SettingsWindowTest::keySource()
{
    QFETCH(bool, ledger);
    QFETCH(QString, url);
    QFETCH(QString, kek);
    QFETCH(bool, saved);
    ProductionSettings settings = filledSettings();
    settings.keySource = {ledger, url, 25, kek};
    Fixture fixture(5, QStringLiteral("Labels"), settings);
    fixture.window->show();
    fixture.button("SaveSettings")->click();
    QCOMPARE(fixture.window->result(), int(saved ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(fixture.errors.size(), saved ? 0 : 1);
    const KeySourceChoice kept = fixture.window->settings().keySource;
    QCOMPARE(kept.ledger, ledger);
    QCOMPARE(kept.ledgerUrl, url);
    QCOMPARE(kept.kekPath, kek);
    QCOMPARE(kept.warnBelow, 25);
}

void SettingsWindowTest::testPrint()
{
    Fixture fixture(6);
    fixture.window->BigPrinterSetup();
    QVERIFY(fixture.window->BigPrinterTest());
    QVERIFY(fixture.errors.isEmpty());
    QCOMPARE(fixture.output->pages.size(), 2);
    const QImage front = fixture.output->pages[0].label;
    const QImage info = fixture.output->pages[1].label;
    QCOMPARE(front.size(), QSize(992, 330));
    QCOMPARE(ZbarReader::read(front), QByteArrayList{"1234567890123456"});
    QCOMPARE(ZbarReader::read(info),
             QByteArrayList{"DevEui=1234567890123456\r\nAppEui=ECECEFEBABABCCEE\r\n"
                            "AppKey=F0E1D2C3B4A5968778695A4B3C2D1E0F\r\n"});
    QCOMPARE(fixture.output->pages[0].settings.printerName, QStringLiteral("Labels"));
    QCOMPARE(fixture.output->pages[1].settings.paperSize, QSizeF(42, 14));
}

void SettingsWindowTest::testPrintWithoutPrinter()
{
    Fixture fixture(1);
    QTest::ignoreMessage(QtDebugMsg, "Big printer settings empty");
    fixture.button("BigPrinterTest")->click();
    QVERIFY(fixture.output->pages.isEmpty());
    QCOMPARE(fixture.errors.size(), 1);
    QCOMPARE(fixture.errors[0].title, QStringLiteral("Ошибка"));
    QCOMPARE(fixture.errors[0].text,
             QStringLiteral("Не заданы настройки принтера для печати этикеток"));
}

void SettingsWindowTest::testPrintFailure()
{
    Fixture fixture(1);
    fixture.window->BigPrinterSetup();
    fixture.output->refuseWith =
        QStringLiteral("The label printer \"Labels\" refused the label: stopped");
    QVERIFY(!fixture.window->BigPrinterTest());
    QCOMPARE(fixture.errors.size(), 1);
    QCOMPARE(fixture.errors[0].text, fixture.output->refuseWith);
}

void SettingsWindowTest::testPrintUnreadable_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("label");
    QTest::newRow("QR code changed") << 1 << int(PlantedComposition::Fault::QrTextChanged)
                                     << "front label of DevEUI 1234567890123456";
    QTest::newRow("bars of another DevEUI")
        << 5 << int(PlantedComposition::Fault::OtherDevEui) << PlantedComposition::OtherDevEui;
}

void SettingsWindowTest::testPrintUnreadable()
{
    QFETCH(int, model);
    QFETCH(int, fault);
    QFETCH(QString, label);
    const PlantedLabels planted{PlantedComposition::Fault(fault)};
    Fixture fixture(model);
    fixture.window->BigPrinterSetup();
    QVERIFY(!fixture.window->BigPrinterTest());
    QVERIFY(fixture.output->pages.isEmpty());
    QCOMPARE(fixture.errors.size(), 1);
    QVERIFY2(fixture.errors[0].text.startsWith(QLatin1String("Label unreadable")),
             qPrintable(fixture.errors[0].text));
    QVERIFY2(fixture.errors[0].text.contains(label), qPrintable(fixture.errors[0].text));
}

void SettingsWindowTest::hiddenPrintButtonSignal()
{
    Fixture fixture(1);
    QSignalSpy forced(fixture.window.get(), &SettingsWindow::forceLabelPrint);
    QTest::ignoreMessage(QtDebugMsg, "signal emitted");
    fixture.button("printLabel")->click();
    QCOMPARE(forced.count(), 1);
}

// Saved with "Save station…" and loaded into a fresh dialog with "Load station…":
// the same printer, paper, key source, label QR form and scan back; what the dialog
// does not edit (the keys file) is carried through.
void SettingsWindowTest::stationSavedAndLoaded()
{
    QTemporaryDir dir;
    Fixture first(6, QStringLiteral("Labels"));
    first.stationFile = dir.filePath(QStringLiteral("station.json"));
    StationSetup extras;
    extras.keysFile = QStringLiteral("/srv/keys.txt");
    first.window->setStation(extras);
    first.window->BigPrinterSetup();
    first.widget<QRadioButton>("LedgerChoice")->setChecked(true);
    first.widget<QLineEdit>("LedgerUrl")->setText(QStringLiteral("sqlite:/srv/ledger.db"));
    first.widget<QLineEdit>("LedgerKek")->setText(QStringLiteral("/srv/line.kek"));
    first.widget<QComboBox>("LabelQrForm")->setCurrentIndex(1);
    first.widget<QLineEdit>("LabelQrProfileId")->setText(QStringLiteral("0A1B2C3D"));
    first.widget<QCheckBox>("ScanLabelsBack")->setChecked(true);
    first.widget<QComboBox>("ScannerPort")->setEditText(QStringLiteral("/dev/ttyACM3"));
    first.button("SaveStation")->click();
    QVERIFY(first.errors.isEmpty());
    QVERIFY(QFile::exists(first.stationFile));

    Fixture second(6, QStringLiteral("Other"));
    second.stationFile = first.stationFile;
    second.button("LoadStation")->click();
    QVERIFY(second.errors.isEmpty());
    const ProductionSettings loaded = second.window->settings();
    QCOMPARE(loaded.frontPrinter.printerName, QStringLiteral("Labels"));
    QCOMPARE(loaded.frontPrinter.paperSize, QSizeF(42, 14));
    QCOMPARE(loaded.keySource.ledger, true);
    QCOMPARE(loaded.keySource.ledgerUrl, QStringLiteral("sqlite:/srv/ledger.db"));
    QCOMPARE(loaded.keySource.kekPath, QStringLiteral("/srv/line.kek"));
    QCOMPARE(loaded.labelScan.scanBack, true);
    QCOMPARE(loaded.labelScan.scannerPort, QStringLiteral("/dev/ttyACM3"));
    QCOMPARE(second.window->station().keysFile, QStringLiteral("/srv/keys.txt"));
    QCOMPARE(loaded.labelQr.kind, LabelQrForm::Tr005);
    QCOMPARE(second.window->station().paperByModel.value(6), QSizeF(42, 14));
    QVERIFY(second.window->findChild<QLabel*>(QStringLiteral("PrinterName"))
                ->text()
                .startsWith(QLatin1String("Labels")));
}

void SettingsWindowTest::stationRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("newer version") << QByteArray("{\"version\": 7}") << "newer version";
    QTest::newRow("damaged") << QByteArray("{\"version\": 1, \"printer\": {") << "damaged";
    QTest::newRow("missing") << QByteArray() << "station.json";
}

// A refused file is named with the reason, and the dialog keeps what it had.
void SettingsWindowTest::stationRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    Fixture fixture(1, QStringLiteral("Labels"));
    fixture.stationFile = dir.filePath(QStringLiteral("station.json"));
    if (!content.isEmpty()) {
        QFile file(fixture.stationFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    fixture.window->BigPrinterSetup();
    QVERIFY(!fixture.window->LoadStation());
    QCOMPARE(fixture.errors.size(), 1);
    QVERIFY2(fixture.errors[0].text.contains(fixture.stationFile),
             qPrintable(fixture.errors[0].text));
    QVERIFY2(fixture.errors[0].text.contains(reason), qPrintable(fixture.errors[0].text));
    QCOMPARE(fixture.window->settings().frontPrinter.printerName, QStringLiteral("Labels"));
    QCOMPARE(fixture.window->settings().labelScan.scanBack, false);
}
