#include "tests/app/MainWindowTest.h"

#include "app/ApplicationLook.h"
#include "app/MainWindow.h"
#include "app/SelfTestLabelPrinter.h"
#include "tests/app/RecordingNotifier.h"
#include "tests/app/WindowValues.h"
#include "tests/support/DevsimProcess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <cstring>

namespace {

const char* const SimulatedPorts = "QUELT_SIMULATED_PORTS";

const QStringList ModelPageButtons = {
    "PK20Btn",  "PK24Btn", "PK28Btn",  "MR61Btn",  "TK50Btn",     "DW10Btn",          "TK60Btn",
    "PK40Btn",  "AC10Btn", "IR10Btn",  "MR62Btn",  "GZE1Btn",     "GX4Btn",           "HB5_Btn",
    "SM10_Btn", "LX9_Btn", "TK70_Btn", "HT10_Btn", "DLX1_Button", "MultisensorButton"};

const QStringList ExpertExtras = {
    "LinkCheckGroupBox",     "KeyManagementGroupBox", "RX1OffsetWidget",  "JoinDelay1Widget",
    "NbTransWidget",         "TXPowerWidget",         "TXDatarateWidget", "DevOutputGroupBox",
    "Mu10_SelfTestingLabel", "Mu10_StartSelfTest"};

template <typename T> T* widget(QObject* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (found == nullptr)
        qFatal("no %s in the main window", qPrintable(name));
    return found;
}

QImage logoImage(const QString& path)
{
    return QPixmap(path).scaledToWidth(150, Qt::SmoothTransformation).toImage();
}

class RecordingLabelPrinter : public SelfTestLabelPrinter
{
public:
    void PrintProductLabel(const QString& qrText) override { printed.append(qrText); }
    QStringList printed;
};

} // namespace

void MainWindowTest::init()
{
    qunsetenv(SimulatedPorts);
    // Each window starts from a device that has reported nothing.
    notifier = std::make_shared<RecordingNotifier>();
    window = std::make_unique<MainWindow>(notifier);
}

void MainWindowTest::cleanup()
{
    window.reset();
    qunsetenv(SimulatedPorts);
}

void MainWindowTest::switchToEnglish()
{
    widget<QComboBox>(window.get(), "AppLanguage")->setCurrentText("English");
}

void MainWindowTest::chooseModel(int code)
{
    auto* models = widget<QComboBox>(window.get(), "DeviceModel");
    models->setCurrentIndex(models->findData(code));
}

// "id:hex id:hex ...": each value's stored bytes.
void MainWindowTest::writeState(const QByteArray& values)
{
    for (const QByteArray& value : values.split(' ')) {
        const QList<QByteArray> parts = value.split(':');
        const QByteArray bytes = QByteArray::fromHex(parts.at(1));
        const uint16_t position = GetParamIndex(parts.at(0).toUShort());
        uint8_t* stored = GetParamStorage(windowValues(*window), position);
        QVERIFY(stored != nullptr);
        QCOMPARE(int(GetParamSize(position)), bytes.size());
        std::memcpy(stored, bytes.constData(), size_t(bytes.size()));
    }
}

void MainWindowTest::startState()
{
    MainWindow* w = window.get();
    QCOMPARE(w->windowTitle(), QString("Квелт LoRaWAN конфигуратор 1.0.36"));
    QCOMPARE(widget<QComboBox>(w, "AppLanguage")->currentText(), QString::fromUtf8("Русский"));
    QCOMPARE(widget<QComboBox>(w, "AppMode")->currentIndex(), 0);
    QCOMPARE(widget<QComboBox>(w, "AppMode")->currentText(), QString("Простой"));
    auto* models = widget<QComboBox>(w, "DeviceModel");
    QCOMPARE(models->count(), 23);
    QCOMPARE(models->currentIndex(), 0);
    QCOMPARE(models->currentText(), QString("Квелт ПК-20"));
    QCOMPARE(int(windowValues(*w).currentDeviceType), 1);
    for (const QString& name : ModelPageButtons)
        QCOMPARE(widget<QAbstractButton>(w, name)->isHidden(), name != "PK20Btn");
    QVERIFY(widget<QAbstractButton>(w, "ProdTestsBtn")->isHidden());
    QVERIFY(widget<QAbstractButton>(w, "DeviceInfoBtn")->isChecked());
    auto* pages = widget<QTabWidget>(w, "tabWidget");
    QCOMPARE(pages->currentIndex(), 0);
    QVERIFY(pages->tabBar()->isHidden());
    QVERIFY(widget<QAbstractButton>(w, "ConnectToDeviceBtn")->isEnabled());
    QVERIFY(!widget<QAbstractButton>(w, "DisconnectFromDeviceBtn")->isEnabled());
    QVERIFY(widget<QWidget>(w, "comWidget")->isHidden());
    QVERIFY(!widget<QTimer>(w, "statePollTimer")->isActive());
    QCOMPARE(w->size(), QSize(1280, 800));
    QCOMPARE(w->minimumSize(), QSize(1024, 768));
}

void MainWindowTest::look()
{
    const QPalette saved = QApplication::palette();
    applyApplicationLook(*qApp);
    const QPalette palette = QApplication::palette();
    QApplication::setPalette(saved);
    const QColor blue(42, 130, 218);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(palette.color(group, QPalette::Window), QColor(Qt::white));
        QCOMPARE(palette.color(group, QPalette::Link), blue);
        QCOMPARE(palette.color(group, QPalette::Highlight), blue);
    }
    QCOMPARE(QApplication::style()->objectName().toLower(), QString("fusion"));
}

void MainWindowTest::appMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("extrasShown");
    QTest::newRow("Simple") << 0 << false;
    QTest::newRow("Expert") << 1 << true;
}

void MainWindowTest::appMode()
{
    QFETCH(int, mode);
    QFETCH(bool, extrasShown);
    auto* modes = widget<QComboBox>(window.get(), "AppMode");
    modes->setCurrentIndex(1 - mode);
    modes->setCurrentIndex(mode);
    for (const QString& name : ExpertExtras)
        QCOMPARE(widget<QWidget>(window.get(), name)->isHidden(), !extrasShown);
}

void MainWindowTest::modelPages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("button"); // empty: the model has no page of its own
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text"); // the button's text when two models share it

    QTest::newRow("PK-20") << 1 << "PK20Btn" << 2 << "";
    QTest::newRow("PK-24") << 2 << "PK24Btn" << 3 << "";
    QTest::newRow("PK-28 232") << 3 << "PK28Btn" << 4 << "";
    QTest::newRow("PK-28 485") << 4 << "PK28Btn" << 4 << "";
    QTest::newRow("PK-40") << 10 << "PK40Btn" << 9 << "Квелт ПК-40";
    QTest::newRow("PK-44") << 26 << "PK40Btn" << 9 << "Квелт ПК-44";
    QTest::newRow("MR-61") << 6 << "MR61Btn" << 5 << "";
    QTest::newRow("MR-62") << 14 << "MR62Btn" << 12 << "";
    QTest::newRow("TK-50") << 7 << "TK50Btn" << 6 << "";
    QTest::newRow("TK-60") << 9 << "TK60Btn" << 8 << "";
    QTest::newRow("Kivo-DW10") << 8 << "DW10Btn" << 7 << "";
    QTest::newRow("Kivo-AC10") << 11 << "AC10Btn" << 10 << "";
    QTest::newRow("Kivo-IR10") << 12 << "IR10Btn" << 11 << "";
    QTest::newRow("Kivo-SM10") << 13 << "SM10_Btn" << 16 << "";
    QTest::newRow("Kivo-HT10") << 27 << "HT10_Btn" << 19 << "";
    QTest::newRow("GZHE/GZGE") << 16 << "GZE1Btn" << 13 << "";
    QTest::newRow("GX-3 has only the common pages") << 28 << "" << 0 << "";
    QTest::newRow("GX-4") << 18 << "GX4Btn" << 14 << "";
    QTest::newRow("HB-5") << 21 << "HB5_Btn" << 15 << "Квелт HB-5";
    QTest::newRow("HB-6") << 29 << "HB5_Btn" << 15 << "Квелт HB-6";
    QTest::newRow("LX-9") << 19 << "LX9_Btn" << 17 << "";
    QTest::newRow("TK-70") << 24 << "TK70_Btn" << 18 << "";
    QTest::newRow("Kivo-MU10") << 37 << "MultisensorButton" << 22 << "";
}

void MainWindowTest::modelPages()
{
    QFETCH(int, code);
    QFETCH(QString, button);
    QFETCH(int, page);
    QFETCH(QString, text);

    auto* pages = widget<QTabWidget>(window.get(), "tabWidget");
    chooseModel(code == 1 ? 2 : 1);
    widget<QAbstractButton>(window.get(), "LoRaWANSettingsBtn")->click();
    QCOMPARE(pages->currentIndex(), 1);

    chooseModel(code);
    QCOMPARE(int(windowValues(*window).currentDeviceType), code);
    QCOMPARE(pages->currentIndex(), 0);
    QVERIFY(widget<QAbstractButton>(window.get(), "DeviceInfoBtn")->isChecked());
    for (const QString& name : ModelPageButtons)
        QCOMPARE(widget<QAbstractButton>(window.get(), name)->isHidden(), name != button);
    if (button.isEmpty())
        return;

    auto* pageButton = widget<QAbstractButton>(window.get(), button);
    if (!text.isEmpty())
        QCOMPARE(pageButton->text(), text);
    pageButton->click();
    QCOMPARE(pages->currentIndex(), page);
}

void MainWindowTest::pageAreaKeepsItsPlace_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("Simple") << 0;
    QTest::newRow("Expert") << 1;
}

// Only the shown page is measured for the page area's size; the area stays where the
// window's layout put it whichever page it shows.
void MainWindowTest::pageAreaKeepsItsPlace()
{
    QFETCH(int, mode);
    widget<QComboBox>(window.get(), "AppMode")->setCurrentIndex(mode);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* pages = widget<QTabWidget>(window.get(), "tabWidget");
    const QRect place = pages->geometry();
    const QRect pagePlace = pages->currentWidget()->geometry();
    QVERIFY(place.width() > 700 && place.height() > 500);
    for (int shown = 0; shown < pages->count(); ++shown) {
        pages->setCurrentIndex(shown);
        QCoreApplication::processEvents();
        QCOMPARE(pages->geometry(), place);
        QCOMPARE(pages->currentWidget()->geometry(), pagePlace);
        for (int page = 0; page < pages->count(); ++page) {
            QCOMPARE(pages->widget(page)->sizeHint().isValid(), page == shown);
            QCOMPARE(pages->widget(page)->minimumSizeHint().isValid(), page == shown);
        }
    }
}

void MainWindowTest::tabVisitsShellThenPages_data()
{
    QTest::addColumn<QString>("shellWidget");
    QTest::newRow("language") << "AppLanguage";
    QTest::newRow("model") << "DeviceModel";
    QTest::newRow("connect") << "ConnectToDeviceBtn";
    QTest::newRow("page button") << "LoRaWANSettingsBtn";
}

// The window's focus chain holds the shell's own widgets first, then the pages' forms
// one after another in page order (then what some pages build at run time).
void MainWindowTest::tabVisitsShellThenPages()
{
    QFETCH(QString, shellWidget);
    auto* pages = widget<QTabWidget>(window.get(), "tabWidget");
    const auto pageOf = [pages](QWidget* w) {
        for (int page = 0; page < pages->count(); ++page) {
            if (pages->widget(page) == w || pages->widget(page)->isAncestorOf(w))
                return page;
        }
        return -1;
    };
    QList<int> pageRuns; // the page of each run of page widgets along the chain
    int shellAt = -1;
    int firstPageAt = -1;
    int at = 0;
    for (QWidget* next = window->nextInFocusChain(); next != window.get();
         next = next->nextInFocusChain(), ++at) {
        if (next->objectName() == shellWidget)
            shellAt = at;
        const int page = pageOf(next);
        if (page < 0)
            continue;
        if (firstPageAt < 0)
            firstPageAt = at;
        if (pageRuns.isEmpty() || pageRuns.last() != page)
            pageRuns.append(page);
    }
    QVERIFY(shellAt >= 0);
    QVERIFY(firstPageAt > shellAt);
    QList<int> inOrder;
    for (int page = 0; page < pages->count(); ++page)
        inOrder.append(page);
    QCOMPARE(pageRuns.mid(0, pages->count()), inOrder);
}

void MainWindowTest::portChooser_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("shown");
    QTest::newRow("GZHE/GZGE") << 16 << true;
    QTest::newRow("GX-3") << 28 << true;
    QTest::newRow("PK-24") << 2 << false;
    QTest::newRow("HB-6") << 29 << false;
}

void MainWindowTest::portChooser()
{
    QFETCH(int, code);
    QFETCH(bool, shown);
    qputenv(SimulatedPorts, "/dev/quelt-test-a:0483:5740;/dev/quelt-test-b:1234:5678");

    chooseModel(code);
    auto* chooser = widget<QWidget>(window.get(), "comWidget");
    auto* ports = widget<QComboBox>(window.get(), "DeviceCOM");
    QCOMPARE(chooser->isHidden(), !shown);
    if (!shown) {
        QCOMPARE(ports->count(), 0);
        return;
    }
    for (const QString name : {"/dev/quelt-test-a", "/dev/quelt-test-b"}) {
        const int item = ports->findData(name);
        QVERIFY(item >= 0);
        QCOMPARE(ports->itemText(item), name);
    }
    // A password and firmware, but no service modes.
    QVERIFY(!widget<QWidget>(window.get(), "PasswordLineEdit")->isHidden());
    QVERIFY(!widget<QWidget>(window.get(), "GZE1SendPasswordButton")->isHidden());
    QVERIFY(!widget<QWidget>(window.get(), "UpdateFirmwareBtn")->isHidden());
    QVERIFY(widget<QWidget>(window.get(), "GZE1ClearMeasuredDataBtn")->isHidden());
    QVERIFY(widget<QWidget>(window.get(), "GzeGoToStorageButton")->isHidden());
    QVERIFY(widget<QWidget>(window.get(), "GZE1EnableCalibrationModeBtn")->isHidden());

    const int items = ports->count();
    chooseModel(1);
    QVERIFY(chooser->isHidden());
    QCOMPARE(ports->count(), items);
}

void MainWindowTest::languageSwitch()
{
    MainWindow* w = window.get();
    qputenv(SimulatedPorts, "/dev/quelt-test-a:0483:5740;/dev/quelt-test-b:1234:5678");
    chooseModel(16);
    auto* ports = widget<QComboBox>(w, "DeviceCOM");
    ports->setCurrentIndex(ports->findData("/dev/quelt-test-b"));
    switchToEnglish();
    QCOMPARE(ports->currentData().toString(), QString("/dev/quelt-test-b"));
    widget<QComboBox>(w, "AppLanguage")->setCurrentText(QString::fromUtf8("Русский"));

    chooseModel(29);
    widget<QComboBox>(w, "AppMode")->setCurrentIndex(1);
    auto* logo = widget<QLabel>(w, "QueltLogo");
    auto* models = widget<QComboBox>(w, "DeviceModel");
    const QImage english = logoImage(":/icons/Quelt_logo_en.png");
    const QImage russian = logoImage(":/icons/Quelt_logo_ru.png");
    QVERIFY(!english.isNull() && !russian.isNull() && english != russian);
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).toImage(), russian);
    QCOMPARE(logo->width(), 150);

    switchToEnglish();
    QCOMPARE(w->windowTitle(), QString("Quelt LoRaWAN configurator 1.0.36"));
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).toImage(), english);
    QCOMPARE(widget<QComboBox>(w, "AppMode")->currentIndex(), 1);
    QCOMPARE(widget<QComboBox>(w, "AppMode")->currentText(), QString("Expert"));
    QCOMPARE(models->currentText(), QString("Quelt HB-6"));
    QCOMPARE(models->currentData().toInt(), 29);
    QCOMPARE(widget<QAbstractButton>(w, "HB5_Btn")->text(), QString("Quelt HB-6"));
    QCOMPARE(widget<QAbstractButton>(w, "ConnectToDeviceBtn")->text(), QString(" Connect"));
    QVERIFY(!widget<QWidget>(w, "LinkCheckGroupBox")->isHidden());

    // Qt's own texts, such as a question's buttons, follow the language too.
    const auto yesText = [] {
        QMessageBox question(QMessageBox::Question, QString(), QString(),
                             QMessageBox::Yes | QMessageBox::No);
        return question.button(QMessageBox::Yes)->text();
    };
    QCOMPARE(yesText(), QString("&Yes"));

    widget<QComboBox>(w, "AppLanguage")->setCurrentText(QString::fromUtf8("Русский"));
    QCOMPARE(w->windowTitle(), QString("Квелт LoRaWAN конфигуратор 1.0.36"));
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).toImage(), russian);
    QCOMPARE(widget<QComboBox>(w, "AppMode")->currentText(), QString("Эксперт"));
    QCOMPARE(models->currentText(), QString("Квелт HB-6"));
    QCOMPARE(widget<QAbstractButton>(w, "ConnectToDeviceBtn")->text(), QString(" Подключить"));
    QCOMPARE(yesText(), QString("&Да"));
}

void MainWindowTest::messages_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("modal");
    QTest::newRow("link error") << QByteArray("DeviceExchangerError") << int(QMessageBox::Critical)
                                << "Error" << true;
    QTest::newRow("information") << QByteArray("InfoMessage") << int(QMessageBox::Information)
                                 << "Information" << false;
    QTest::newRow("refusal") << QByteArray("ErrorMessage") << int(QMessageBox::Critical)
                             << "Information" << false;
}

void MainWindowTest::messages()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, icon);
    QFETCH(QString, title);
    QFETCH(bool, modal);
    switchToEnglish();
    QVERIFY(QMetaObject::invokeMethod(window.get(), slot.constData(),
                                      Q_ARG(QString, QString("Access denied"))));
    QCOMPARE(notifier->messages.size(), 1);
    const auto& message = notifier->messages.first();
    QCOMPARE(int(message.icon), icon);
    QCOMPARE(message.title, title);
    QCOMPARE(message.text, QString("Access denied"));
    QCOMPARE(message.modal, modal);
}

void MainWindowTest::printfReceived_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line end") << "Join accept\r\n"
                              << "Join accept\n";
    QTest::newRow("only the first carriage return goes") << "a\r\rb"
                                                         << "a\nb";
    QTest::newRow("plain text") << "abc"
                                << "abc";
}

void MainWindowTest::printfReceived()
{
    QFETCH(QString, printed);
    QFETCH(QString, shown);
    window->PrintfReceived("> ");
    window->PrintfReceived(printed);
    QCOMPARE(widget<QPlainTextEdit>(window.get(), "DeviceOutput")->toPlainText(), "> " + shown);
    QCOMPARE(widget<QPlainTextEdit>(window.get(), "plainTextEdit")->toPlainText(), "> " + shown);
}

void MainWindowTest::stateTexts_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    QTest::newRow("device address") << QByteArray("1004:cd12ab00") << "DevAdd"
                                    << "00AB12CD";
    QTest::newRow("address after join") << QByteArray("1029:78563412") << "JoinDevAddr"
                                        << "12345678";
    QTest::newRow("DevEUI") << QByteArray("1001:70b3d5ffff000001") << "DevEUI"
                            << "70B3D5FFFF000001";
    QTest::newRow("clock at the epoch") << QByteArray("1008:00000000") << "DeviceTime"
                                        << "01.01.1970 00:00:00";
    QTest::newRow("firmware") << "1009:" + QByteArray("PK-20 v2.1").toHex().leftJustified(40, '0')
                              << "DeviceFirmware"
                              << "PK-20 v2.1";
    QTest::newRow("joined") << QByteArray("1010:01") << "JoinStatus"
                            << "Joined";
    QTest::newRow("gateways") << QByteArray("1017:03") << "GwCnt"
                              << "3";
    QTest::newRow("lowest temperature") << QByteArray("1018:9d") << "PK20Temperature"
                                        << "-99°C";
    QTest::newRow("battery on the hub page") << QByteArray("1019:57") << "HB5BatteryLevel"
                                             << "87%";
    QTest::newRow("pulse counter") << QByteArray("1022:40e20100") << "PK40Input3PulseCount"
                                   << "123456";
    QTest::newRow("gas meter 15 mm")
        << QByteArray("1031:409c000000000000 1032:00") << "GZE1_WaterCount"
        << "1.0000";
    QTest::newRow("gas meter diameter")
        << QByteArray("1031:409c000000000000 1032:00") << "GZE1_MeterDiameter"
        << "15mm";
    QTest::newRow("gas meter 20 mm")
        << QByteArray("1031:409c000000000000 1032:01") << "GZE1_WaterCount"
        << "2.0000";
    QTest::newRow("gas meter diameter 20 mm")
        << QByteArray("1031:409c000000000000 1032:01") << "GZE1_MeterDiameter"
        << "20mm";
    QTest::newRow("DLX-1 without fix") << QByteArray("1042:ffffffff") << "DlxLatitudeLabel"
                                       << "N/A";
    QTest::newRow("DLX-1 latitude") << QByteArray("1042:4cb25203") << "DlxLatitudeLabel"
                                    << "55.751244";
    QTest::newRow("LX-9 longitude") << QByteArray("1043:4cb25203") << "LX9_Longitude"
                                    << "55.751244";
    QTest::newRow("LTE modem") << QByteArray("1035:04") << "HB5LTEModemState"
                               << "Registered LTE Cat M1";
    QTest::newRow("1-Wire sensor 2") << "1039:0000fbff" + QByteArray(32, '0') << "HB5Temper2"
                                     << "-0.5";
    QTest::newRow("HB-5 ADC2") << QByteArray("1038:e40c") << "HB5ADC2"
                               << "3.30";
    QTest::newRow("GX-4 readings")
        << QByteArray("1034:d204000000000000 56:64000000") << "GX4CurrentReadings"
        << "13.34";
    QTest::newRow("DLX-1 state") << QByteArray("1061:02") << "DlxDeviceStateLabel"
                                 << "Guard";
    QTest::newRow("CO2") << QByteArray("1093:2003") << "Multisensor_CO2Label"
                         << "800 ppm";
    QTest::newRow("class C") << QByteArray("1028:01") << "TK60LoRaWANClass"
                             << "CLASS C";
    QTest::newRow("HT10 humidity") << QByteArray("1053:2d") << "HT10_HumidityLabel"
                                   << "45%";
    QTest::newRow("HT10 door closed") << QByteArray("1050:01") << "HT10_Hall2Label"
                                      << "Closed";
    QTest::newRow("LX-9 vertical angle") << QByteArray("1041:7d00") << "LX9_VerticalAngle"
                                         << "12.50";
}

void MainWindowTest::stateTexts()
{
    QFETCH(QByteArray, values);
    QFETCH(QString, label);
    QFETCH(QString, text);
    switchToEnglish();
    writeState(values);
    window->UpdateStateWidgets();
    QCOMPARE(widget<QLabel>(window.get(), label)->text(), text);
}

void MainWindowTest::signalPicture_data()
{
    QTest::addColumn<QByteArray>("margin");
    QTest::addColumn<QString>("picture");
    QTest::newRow("0 dB") << QByteArray("1016:00") << ":/icons/sig_0.png";
    QTest::newRow("6 dB") << QByteArray("1016:06") << ":/icons/sig_1.png";
    QTest::newRow("7 dB") << QByteArray("1016:07") << ":/icons/sig_2.png";
    QTest::newRow("24 dB") << QByteArray("1016:18") << ":/icons/sig_4.png";
    QTest::newRow("25 dB") << QByteArray("1016:19") << ":/icons/sig_5.png";
}

void MainWindowTest::signalPicture()
{
    QFETCH(QByteArray, margin);
    QFETCH(QString, picture);
    writeState(margin);
    window->UpdateStateWidgets();
    auto* shown = widget<QLabel>(window.get(), "LinkCheckMargin");
    QCOMPARE(shown->pixmap(Qt::ReturnByValue).toImage(), QPixmap(picture).toImage());
    // The state was read in the simple mode; the expert mode shows it, not full bars.
    widget<QComboBox>(window.get(), "AppMode")->setCurrentIndex(1);
    QVERIFY(!widget<QWidget>(window.get(), "LinkCheckGroupBox")->isHidden());
    QCOMPARE(shown->pixmap(Qt::ReturnByValue).toImage(), QPixmap(picture).toImage());
}

void MainWindowTest::brokenTemperatureSensor()
{
    switchToEnglish();
    writeState("1018:9c 1019:32");
    window->UpdateStateWidgets();
    int temperatureLabels = 0;
    for (QLabel* label : widget<QTabWidget>(window.get(), "tabWidget")->findChildren<QLabel*>()) {
        const QString name = label->objectName().toLower();
        if (name.contains("temperature")) {
            ++temperatureLabels;
            QCOMPARE(label->text(), QString("Sensor breakage"));
        } else if (name.contains("battery")) {
            QCOMPARE(label->text(), QString("50%"));
        }
    }
    QVERIFY(temperatureLabels >= 19); // one on every page with a "Current state" group
}

void MainWindowTest::firmwareChangeRebuildsListsOnce()
{
    chooseModel(18);
    auto* models = widget<QComboBox>(window.get(), "DeviceModel");
    const auto setFirmware = [this](const QByteArray& text) {
        writeState("1009:" + text.toHex().leftJustified(40, '0'));
        window->UpdateStateWidgets();
    };
    setFirmware("fw v2.9");
    QSignalSpy rebuilds(models->model(), &QAbstractItemModel::rowsRemoved);

    setFirmware("fw v3.1");
    QCOMPARE(rebuilds.count(), 1);
    QCOMPARE(models->currentData().toInt(), 18);
    setFirmware("fw v3.1");
    setFirmware("fw v3.7");
    QCOMPARE(rebuilds.count(), 1);
    QCOMPARE(widget<QLabel>(window.get(), "DeviceFirmware")->text(), QString("fw v3.7"));
}

void MainWindowTest::selfTestPrintsOnce()
{
    RecordingLabelPrinter printer;
    window->SetSelfTestLabelPrinter(&printer);
    writeState("1001:0102030405060708 1002:a1a2a3a4a5a6a7a8 1003:" + QByteArray(32, 'f'));

    writeState("1048:02");
    window->UpdateStateWidgets();
    QVERIFY(printer.printed.isEmpty());

    writeState("1048:01");
    window->UpdateStateWidgets();
    writeState("1048:02");
    window->UpdateStateWidgets();
    window->UpdateStateWidgets();
    QCOMPARE(printer.printed, QStringList("DevEUI=0102030405060708\nAppEUI=A1A2A3A4A5A6A7A8\n"
                                          "AppKey=FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n"));
}

void MainWindowTest::connection_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("chosen");   // the model picked before " Connect"; 0 keeps PK-20
    QTest::addColumn<int>("selected"); // the chooser's code afterwards, -1 for no selection
    QTest::addColumn<QString>("selectedText");
    QTest::addColumn<int>("pollMs");
    QTest::addColumn<bool>("packetCounter");
    QTest::addColumn<QString>("pageButton");

    QTest::newRow("PK-20 found by its USB identifiers")
        << 1 << 0 << 1 << "Квелт ПК-20" << 2000 << true << "PK20Btn";
    QTest::newRow("PK-44 reported while PK-20 is chosen")
        << 26 << 0 << 26 << "Квелт ПК-44" << 2000 << true << "PK40Btn";
    QTest::newRow("GZHE/GZGE second generation on a named port")
        << 50 << 16 << 16 << "Квелт GZHE/GZGE" << 3000 << true << "GZE1Btn";
    QTest::newRow("GX-3 on a named port") << 28 << 28 << 28 << "Квелт GX-3" << 2000 << true << "";
    QTest::newRow("a model the list does not hold") << 20 << 0 << -1 << "" << 2000 << false << "";
}

void MainWindowTest::connection()
{
    QFETCH(int, device);
    QFETCH(int, chosen);
    QFETCH(int, selected);
    QFETCH(QString, selectedText);
    QFETCH(int, pollMs);
    QFETCH(bool, packetCounter);
    QFETCH(QString, pageButton);

    DevsimProcess sim({"--model", QString::number(device), "--firmware", "fw v2.9"});
    QVERIFY(sim.started());
    qputenv(SimulatedPorts, sim.portName().toLocal8Bit() + ":0483:5740");
    MainWindow* w = window.get();
    if (chosen != 0) {
        chooseModel(chosen);
        auto* ports = widget<QComboBox>(w, "DeviceCOM");
        ports->setCurrentIndex(ports->findData(sim.portName()));
        QCOMPARE(ports->currentData().toString(), sim.portName());
    }

    widget<QAbstractButton>(w, "ConnectToDeviceBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(widget<QAbstractButton>(w, "DisconnectFromDeviceBtn")->isEnabled(),
                             10000);

    auto* models = widget<QComboBox>(w, "DeviceModel");
    QCOMPARE(models->currentIndex() < 0 ? -1 : models->currentData().toInt(), selected);
    QCOMPARE(models->currentText(), selectedText);
    QVERIFY(!models->isEnabled());
    QVERIFY(!widget<QAbstractButton>(w, "ConnectToDeviceBtn")->isEnabled());
    QVERIFY(!widget<QWidget>(w, "comWidget")->isEnabled());
    auto* poll = widget<QTimer>(w, "statePollTimer");
    QVERIFY(poll->isActive());
    QCOMPARE(poll->interval(), pollMs);
    QCOMPARE(widget<QLabel>(w, "PacketCounter")->isHidden(), !packetCounter);
    QCOMPARE(widget<QLabel>(w, "PacketCounterLabel")->isHidden(), !packetCounter);
    for (const QString& name : ModelPageButtons)
        QCOMPARE(widget<QAbstractButton>(w, name)->isHidden(), name != pageButton);

    if (selected < 0)
        return; // a model without state values has nothing to show
    QTRY_COMPARE_WITH_TIMEOUT(widget<QLabel>(w, "DeviceFirmware")->text(), QString("fw v2.9"),
                              10000);
    QCOMPARE(widget<QLabel>(w, "DevModel")->text(), selectedText);
    QVERIFY(!widget<QLabel>(w, "DevEUI")->text().isEmpty());
    QVERIFY(notifier->messages.isEmpty());
}

// The chooser keeps the ports it listed for a gas-meter sensor; a PK-20 chosen
// afterwards is still searched for by its USB identifiers.
void MainWindowTest::portChosenForAnotherModel()
{
    DevsimProcess sim({"--model", "1"});
    QVERIFY(sim.started());
    qputenv(SimulatedPorts,
            "/dev/quelt-test-absent:1234:5678;" + sim.portName().toLocal8Bit() + ":0483:5740");
    chooseModel(16);
    auto* ports = widget<QComboBox>(window.get(), "DeviceCOM");
    ports->setCurrentIndex(ports->findData("/dev/quelt-test-absent"));
    chooseModel(1);

    widget<QAbstractButton>(window.get(), "ConnectToDeviceBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        widget<QAbstractButton>(window.get(), "DisconnectFromDeviceBtn")->isEnabled(), 10000);
    QVERIFY(notifier->messages.isEmpty());
}

void MainWindowTest::disconnect()
{
    DevsimProcess sim({"--model", "1", "--firmware", "fw v2.9"});
    QVERIFY(sim.started());
    qputenv(SimulatedPorts, sim.portName().toLocal8Bit() + ":0483:5740");
    MainWindow* w = window.get();
    widget<QAbstractButton>(w, "ConnectToDeviceBtn")->click();
    QTRY_COMPARE_WITH_TIMEOUT(widget<QLabel>(w, "DeviceFirmware")->text(), QString("fw v2.9"),
                              10000);
    QVERIFY(!widget<QLabel>(w, "PK20BatteryLevel")->text().isEmpty());

    widget<QAbstractButton>(w, "DisconnectFromDeviceBtn")->click();
    for (const QString name : {"DevModel", "DevEUI", "AppKey", "DeviceTime", "DeviceFirmware",
                               "JoinStatus", "PK20BatteryLevel", "PK20Temperature",
                               "HT10_TemperatureLabel", "PK20Input1PulseCount", "LX9_Latitude"})
        QCOMPARE(widget<QLabel>(w, name)->text(), QString());
    QVERIFY(widget<QComboBox>(w, "DeviceModel")->isEnabled());
    QVERIFY(widget<QAbstractButton>(w, "ConnectToDeviceBtn")->isEnabled());
    QVERIFY(!widget<QAbstractButton>(w, "DisconnectFromDeviceBtn")->isEnabled());
    QVERIFY(!widget<QTimer>(w, "statePollTimer")->isActive());
    QVERIFY(notifier->messages.isEmpty());
}

void MainWindowTest::lostDevice()
{
    DevsimProcess sim({"--model", "1"});
    QVERIFY(sim.started());
    qputenv(SimulatedPorts, sim.portName().toLocal8Bit() + ":0483:5740");
    MainWindow* w = window.get();
    switchToEnglish();
    widget<QAbstractButton>(w, "ConnectToDeviceBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!widget<QLabel>(w, "DevEUI")->text().isEmpty(), 10000);

    sim.control("silent on");
    // Three unanswered transmissions, 4 s apart.
    QTRY_VERIFY_WITH_TIMEOUT(!notifier->messages.isEmpty(), 20000);
    const auto& message = notifier->messages.first();
    QCOMPARE(message.text, QString("Connection with device is lost"));
    QCOMPARE(message.title, QString("Error"));
    QVERIFY(message.modal);
    QVERIFY(widget<QComboBox>(w, "DeviceModel")->isEnabled());
    QVERIFY(widget<QAbstractButton>(w, "ConnectToDeviceBtn")->isEnabled());
    QVERIFY(!widget<QAbstractButton>(w, "DisconnectFromDeviceBtn")->isEnabled());
    QVERIFY(!widget<QTimer>(w, "statePollTimer")->isActive());
}
