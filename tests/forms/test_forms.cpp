// Checks the main window's form, with its pages placed as the window places them, against the
// names, texts and structure the window code relies on, and the compiled-in artwork against the
// sizes the window and the labels expect.

#include "app/pages/WindowPages.h"
#include "ui_mainwindow.h"

#include <QAbstractSpinBox>
#include <QImage>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace {

// The settings fields the window connects to its form-to-storage handler.
bool isSettingsField(const QWidget* w)
{
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QCheckBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    // A spin box's own editor is part of the spin box, not a field of its own.
    return qobject_cast<const QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget());
}

int countSettingsFields(const QWidget* root)
{
    int n = 0;
    for (const QWidget* w : root->findChildren<QWidget*>())
        n += isSettingsField(w) ? 1 : 0;
    return n;
}

QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(40, 40)).toImage();
}

// The grid layout that holds a widget, with the widget's cell.
QGridLayout* gridOf(QWidget* w, int* row, int* column)
{
    auto* grid = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
    if (!grid)
        return nullptr;
    int index = grid->indexOf(w);
    if (index < 0)
        return nullptr;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, row, column, &rowSpan, &columnSpan);
    return grid;
}

} // namespace

class TestForms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowGeometry();
    void pages_data();
    void pages();
    void toolBar_data();
    void toolBar();
    void pageButtons_data();
    void pageButtons();
    void groups_data();
    void groups();
    void stateLabels_data();
    void stateLabels();
    void batteryAndTemperatureLabelsAreOnlyStateLabels();
    void commandButtons_data();
    void commandButtons();
    void settingsFields_data();
    void settingsFields();
    void settingsFieldsPerPage_data();
    void settingsFieldsPerPage();
    void periodBoxesFollowTheNameRule();
    void initialStates_data();
    void initialStates();
    void containersForRuntimeWidgets_data();
    void containersForRuntimeWidgets();
    void widgetDetails();
    void artwork_data();
    void artwork();
    void pagesFitTheMinimumWindow_data();
    void pagesFitTheMinimumWindow();

private:
    QWidget* page(int index) const { return ui->tabWidget->widget(index); }

    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<WindowPages> windowPages;
};

void TestForms::init()
{
    window = std::make_unique<QMainWindow>();
    ui = std::make_unique<Ui::MainWindow>();
    windowPages = std::make_unique<WindowPages>(window.get());
    ui->setupUi(window.get());
    windowPages->placeIn(ui->tabWidget);
}

void TestForms::cleanup()
{
    windowPages.reset();
    ui.reset();
    window.reset();
}

void TestForms::windowGeometry()
{
    QCOMPARE(window->size(), QSize(1280, 800));
    QCOMPARE(window->minimumSize(), QSize(1024, 768));
    QCOMPARE(window->iconSize(), QSize(40, 40));
    QCOMPARE(window->tabShape(), QTabWidget::Rounded);
    QCOMPARE(window->centralWidget(), ui->centralWidget);
    QVERIFY(ui->centralWidget->isAncestorOf(ui->frame));
    QVERIFY(ui->centralWidget->isAncestorOf(ui->tabWidget));
    QCOMPARE(ui->tabWidget->currentIndex(), 0);
    QVERIFY(ui->DeviceInfoBtn->isChecked());
}

void TestForms::pages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");

    const struct
    {
        const char* name;
        const char* title;
    } pages[] = {
        {"DeviceInfo", "Device info"},
        {"RadioSettings", "LoRaWAN settings"},
        {"IOSettings", "PK-20"},
        {"tab", "PK-24"},
        {"tab_2", "PK-28"},
        {"tab_3", "MR-61"},
        {"tab_4", "TK-50"},
        {"tab_5", "Kivo DW10"},
        {"tab_6", "TK-60"},
        {"tab_7", "Quelt PK-40"},
        {"tab_8", "Kivo AC10"},
        {"tab_9", "Kivo IR10"},
        {"tab_10", "MR-62"},
        {"tab_11", "Betar Quelt GZE"},
        {"tab_12", "GX-4"},
        {"tab_13", "HB-5"},
        {"tab_14", "Kivo SM10"},
        {"tab_15", "LX-9"},
        {"tab_16", "TK-70"},
        {"tab_33", "Kivo HT10"},
        {"tab_17", "DLX-1"},
        {"ProductionTests", "Production tests"},
        {"tab_18", "Kivo MU10"},
    };
    int index = 0;
    for (const auto& p : pages) {
        QTest::newRow(p.name) << index << QString::fromLatin1(p.name)
                              << QString::fromLatin1(p.title);
        ++index;
    }
}

void TestForms::pages()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, title);

    QCOMPARE(ui->tabWidget->count(), 23);
    QCOMPARE(page(index)->objectName(), name);
    QCOMPARE(ui->tabWidget->tabText(index), title);
}

void TestForms::toolBar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");

    QTest::newRow("mode caption") << "label_50"
                                  << "Mode:"
                                  << "";
    QTest::newRow("model caption") << "label"
                                   << "Device model"
                                   << "";
    QTest::newRow("connect") << "ConnectToDeviceBtn"
                             << " Connect"
                             << ":/icons/connect.png";
    QTest::newRow("start tests") << "StartButton2"
                                 << "Start Tests"
                                 << "";
    QTest::newRow("disconnect") << "DisconnectFromDeviceBtn"
                                << " Disconnect"
                                << ":/icons/disconnect.png";
    QTest::newRow("test settings") << "SettingsButton2"
                                   << "TestSettings"
                                   << "";
    QTest::newRow("get settings") << "DownloadSettingsBtn"
                                  << " Get settings"
                                  << ":/icons/upload.png";
    QTest::newRow("apply settings") << "ApplySettingsBtn"
                                    << " Apply settings"
                                    << ":/icons/save.png";
    QTest::newRow("refresh ports") << "refreshCOM"
                                   << ""
                                   << ":/icons/upload.png";
}

void TestForms::toolBar()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, icon);

    auto* w = ui->frame->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    if (auto* label = qobject_cast<QLabel*>(w)) {
        QCOMPARE(label->text(), text);
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(w);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    if (!icon.isEmpty()) {
        QVERIFY(!button->icon().isNull());
        QCOMPARE(iconImage(button->icon()), iconImage(QIcon(icon)));
    }
}

void TestForms::pageButtons_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");

    const char* settings = ":/icons/settings.png";
    const struct
    {
        const char* name;
        const char* text;
        const char* icon;
    } buttons[] = {
        {"DeviceInfoBtn", " Device info", ":/icons/state.png"},
        {"LoRaWANSettingsBtn", " LoRaWAN settings", ":/icons/lora.png"},
        {"PK20Btn", " Quelt PK-20", settings},
        {"PK24Btn", " Quelt PK-24", settings},
        {"PK28Btn", " Quelt PK-28", settings},
        {"MR61Btn", " Quelt MR-61", settings},
        {"TK50Btn", " Quelt TK-50", settings},
        {"DW10Btn", " Kivo-DW10", settings},
        {"TK60Btn", "Quelt TK-60", settings},
        {"PK40Btn", "Quelt PK-40", settings},
        {"AC10Btn", " Kivo-AC10", settings},
        {"IR10Btn", "Kivo-IR10", settings},
        {"MR62Btn", "MR-62", settings},
        {"GZE1Btn", "Betar Quelt GZE", settings},
        {"GX4Btn", "Quelt GX-4", settings},
        {"HB5_Btn", "Quelt HB-5", settings},
        {"SM10_Btn", "Kivo-SM10", settings},
        {"LX9_Btn", "LX-9", settings},
        {"TK70_Btn", "TK-70", settings},
        {"HT10_Btn", "Kivo HT10", settings},
        {"DLX1_Button", "DLX-1", settings},
        {"MultisensorButton", "Kivo MU10", settings},
        {"ProdTestsBtn", " Production tests", ":/icons/bug.png"},
    };
    int position = 0;
    for (const auto& b : buttons)
        QTest::newRow(b.name) << position++ << QString::fromLatin1(b.name)
                              << QString::fromLatin1(b.text) << QString::fromLatin1(b.icon);
}

void TestForms::pageButtons()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, icon);

    auto* button = window->findChild<QAbstractButton*>(name);
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->text(), text);
    QVERIFY(button->isCheckable());
    QVERIFY(button->autoExclusive());
    QCOMPARE(iconImage(button->icon()), iconImage(QIcon(icon)));

    // The column reads top to bottom in the table's order, the language chooser under it.
    QLayout* column = ui->PageButtonsLayout;
    QCOMPARE(column->indexOf(button), position);
    QVERIFY(column->indexOf(ui->label_31) > position);
    QCOMPARE(column->indexOf(ui->AppLanguage), column->indexOf(ui->label_31) + 1);
    QCOMPARE(ui->label_31->text(), QStringLiteral(" Language: "));
}

void TestForms::groups_data()
{
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("fields");

    const struct
    {
        int page;
        const char* name;
        const char* title;
        int fields;
    } groups[] = {
        {0, "DevOutputGroupBox", "Device output", 0},
        {0, "groupBox_2", "ABP info", 0},
        {0, "groupBox_7", "Devicel info", 0},
        {0, "groupBox_5", "Network info", 0},
        {0, "LinkCheckGroupBox", "Link check", 0},
        {0, "groupBox_3", "OTAA info", 0},
        {0, "KeyManagementGroupBox", "Key management", 0},
        {2, "groupBox_9", "Current state", 0},
        {2, "groupBox_36", "Input settings", 4},
        {2, "groupBox_68", "Guard settings", 4},
        {2, "groupBox_67", "Data transmission settings", 3},
        {3, "groupBox_11", "Current state", 0},
        {3, "groupBox_13", "Input settings", 4},
        {3, "groupBox_37", "Guard settings", 4},
        {3, "groupBox_12", "Output settings", 2},
        {3, "groupBox_17", "Data transmission settings", 3},
        {4, "groupBox_14", "Current state", 0},
        {4, "groupBox_15", "Input settings", 2},
        {4, "groupBox_38", "Guard settings", 2},
        {4, "groupBox_16", "Interface settings", 12},
        {4, "groupBox_72", "Commands", 0},
        {4, "groupBox_18", "Data transmission settings", 3},
        {4, "PK28UserDataGroupBox", "User data", 1},
        {4, "PK28ModbusGroupBox", "Modbus", 7},
        {4, "PK28_DevicesGroupBox", "", 0},
        {5, "groupBox_20", "Current state", 0},
        {5, "groupBox_21", "M-BUS settings", 13},
        {5, "groupBox_22", "Data transmission settings", 3},
        {5, "groupBox_69", "Commands", 0},
        {6, "groupBox_23", "Current state", 0},
        {6, "groupBox_27", "Input settings", 3},
        {6, "groupBox_24", "Data transmission settings", 5},
        {7, "groupBox_26", "Current state", 0},
        {7, "groupBox_28", "Guard settings", 3},
        {7, "groupBox_25", "Data transmission settings", 2},
        {8, "groupBox_29", "Current state", 0},
        {8, "groupBox_31", "Guard settings", 4},
        {8, "groupBox_30", "Data transmission settings", 5},
        {8, "groupBox_49", "External sensor settings", 1},
        {9, "groupBox_32", "Current state", 0},
        {9, "groupBox_33", "Input settings", 5},
        {9, "groupBox_35", "Guard settings", 4},
        {9, "groupBox_34", "Data transmission settings", 3},
        {10, "groupBox_39", "Current state", 0},
        {10, "groupBox_41", "Guard settings", 2},
        {10, "groupBox_40", "Data transmission settings", 2},
        {11, "groupBox_43", "Current state", 0},
        {11, "groupBox_42", "Guard settings", 1},
        {11, "groupBox_44", "Data transmission settings", 3},
        {12, "groupBox_47", "Current state", 0},
        {12, "groupBox_45", "M-BUS settings", 13},
        {12, "groupBox_46", "Data transmission settings", 3},
        {12, "groupBox_70", "Commands", 0},
        {13, "groupBox_50", "Current state", 0},
        {13, "groupBox_48", "Data transmission settings", 3},
        {13, "groupBox_66", "Commands", 1},
        {14, "groupBox_54", "Current state", 0},
        {14, "groupBox_55", "Gas meter readings", 2},
        {14, "groupBox_51", "Guard settings", 2},
        {14, "groupBox_52", "Data transmission settings", 3},
        {15, "groupBox_53", "Guard settings", 2},
        {15, "groupBox_58", "Interface settings", 3},
        {15, "groupBox_59", "Current state", 0},
        {15, "HB5OneWireGroupBox", "1-Wire", 0},
        {15, "MQTT_GroupBox", "MQTT over LTE settings", 4},
        {15, "groupBox_62", "Connection settings", 10},
        {15, "HB6ModbusGroupBox", "Modbus", 7},
        {15, "HB6DevicesGroupBox", "", 0},
        {16, "groupBox_56", "Current state", 0},
        {16, "groupBox_57", "Data transmission settings", 1},
        {17, "groupBox_60", "Current state", 0},
        {17, "groupBox_65", "Data transmission settings", 4},
        {17, "groupBox_64", "Guard settings", 2},
        {18, "groupBox_71", "Current state", 0},
        {18, "groupBox_73", "Data transmission settings", 3},
        {19, "groupBox_134", "Current state", 0},
        {19, "groupBox_135", "Data transmission settings", 4},
        {19, "groupBox_136", "Opening sensors settings", 2},
        {19, "groupBox_137", "Move alarm settings", 2},
        {19, "groupBox_138", "Temperature and humidity thresholds settings", 5},
        {20, "groupBox_139", "Current state", 0},
        {20, "groupBox_140", "Settings", 10},
        {22, "groupBox_141", "Current state", 0},
        {22, "groupBox_142", "Data transmission settings", 4},
        {22, "groupBox_143", "Thresholds settings", 11},
    };
    for (const auto& g : groups)
        QTest::newRow(g.name) << g.page << QString::fromLatin1(g.name)
                              << QString::fromLatin1(g.title) << g.fields;
}

void TestForms::groups()
{
    QFETCH(int, pageIndex);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(int, fields);

    auto* group = page(pageIndex)->findChild<QGroupBox*>(name);
    QVERIFY2(group, qPrintable(name));
    QCOMPARE(group->title(), title);
    QCOMPARE(countSettingsFields(group), fields);
}

void TestForms::stateLabels_data()
{
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");

    const struct
    {
        int page;
        const char* caption;
        const char* name;
    } rows[] = {
        {0, "Device address:", "DevAdd"},
        {0, "Application session key:", "AppSKey"},
        {0, "Network session key:", "NwkSKey"},
        {0, "Device model:", "DevModel"},
        {0, "Device time (UTC):", "DeviceTime"},
        {0, "Firmware version:", "DeviceFirmware"},
        {0, "Join status:", "JoinStatus"},
        {0, "Device address:", "JoinDevAddr"},
        {0, "Warranty packet counter:", "PacketCounter"},
        {0, "Quality:", "LinkCheckMargin"},
        {0, "Gateways count:", "GwCnt"},
        {0, "Device EUI:", "DevEUI"},
        {0, "Application EUI:", "AppEUI"},
        {0, "Application key:", "AppKey"},
        {2, "Input 1 pulse count:", "PK20Input1PulseCount"},
        {2, "Input 2 pulse count:", "PK20Input2PulseCount"},
        {2, "Input 3 pulse count:", "PK20Input3PulseCount"},
        {2, "Input 4 pulse count:", "PK20Input4PulseCount"},
        {2, "Temperature:", "PK20Temperature"},
        {2, "Battery level:", "PK20BatteryLevel"},
        {3, "Input 1 pulse count:", "PK24Input1PulseCount"},
        {3, "Input 2 pulse count:", "PK24Input2PulseCount"},
        {3, "Input 3 pulse count:", "PK24Input3PulseCount"},
        {3, "Input 4 pulse count:", "PK24Input4PulseCount"},
        {3, "Temperature:", "PK24Temperature"},
        {3, "Battery level:", "PK24BatteryLevel"},
        {3, "Current LoRaWAN class:", "PK24LoRaWANClass"},
        {4, "Input 1 pulse count:", "PK28Input1PulseCount"},
        {4, "Input 2 pulse count:", "PK28Input2PulseCount"},
        {4, "Temperature:", "PK28Temperature"},
        {5, "Temperature:", "MR61Temperature"},
        {5, "Battery level:", "MR61BatteryLevel"},
        {5, "Current LoRaWAN class:", "MR61LoRaWANClass"},
        {6, "Temperature:", "TK50_Temperature"},
        {6, "Battery level:", "TK50_BatteryLevel"},
        {7, "Temperature:", "DW10_Temperature"},
        {7, "Battery level:", "DW10_BatteryLevel"},
        {7, "Opening sensor 1:", "DW10_Hall1StateLabel"},
        {7, "Opening sensor 2:", "DW10_Hall2StateLabel"},
        {8, "Temperature:", "TK60Temperature"},
        {8, "Battery level:", "TK60BatteryLevel"},
        {8, "Current LoRaWAN class:", "TK60LoRaWANClass"},
        {9, "Input 1 pulse count:", "PK40Input1PulseCount"},
        {9, "Input 2 pulse count:", "PK40Input2PulseCount"},
        {9, "Input 3 pulse count:", "PK40Input3PulseCount"},
        {9, "Input 4 pulse count:", "PK40Input4PulseCount"},
        {9, "Temperature:", "PK40Temperature"},
        {9, "Battery level:", "PK40BatteryLevel"},
        {10, "Temperature:", "AC10_Temperature"},
        {10, "Battery level:", "AC10_BatteryLevel"},
        {10, "Vertical tilt angle:", "AC10_TitlAngleLabel"},
        {11, "Temperature:", "IR10_Temperature"},
        {11, "Battery level:", "IR10_BatteryLevel"},
        {12, "Temperature:", "MR62Temperature"},
        {12, "Battery level:", "MR62BatteryLevel"},
        {13, "Temperature, C:", "GZE1_Temperature"},
        {13, "Battery level, %:", "GZE1_BatteryLevel"},
        {13, "Meter diameter, mm:", "GZE1_MeterDiameter"},
        {13, "Water count, cub. m:", "GZE1_WaterCount"},
        {14, "Temperature:", "GX4Temperature"},
        {14, "Battery level:", "GX4BatteryLevel"},
        {14, "Current readings:", "GX4CurrentReadings"},
        {15, "Input 1 pulse count:", "HB5Input1PulseCount"},
        {15, "Input 2 pulse count:", "HB5Input2PulseCount"},
        {15, "LTE modem state:", "HB5LTEModemState"},
        {15, "LTE modem signal quality:", "HB5LTEModemSignalQuality"},
        {15, "Battery level:", "HB5BatteryLevel"},
        {15, "ADC1, V:", "HB5ADC1"},
        {15, "ADC2, V:", "HB5ADC2"},
        {15, "1-Wire temperature 1:", "HB5Temper1"},
        {15, "1-Wire temperature 2:", "HB5Temper2"},
        {15, "1-Wire temperature 3:", "HB5Temper3"},
        {15, "1-Wire temperature 4:", "HB5Temper4"},
        {15, "1-Wire temperature 5:", "HB5Temper5"},
        {15, "1-Wire temperature 6:", "HB5Temper6"},
        {15, "1-Wire temperature 7:", "HB5Temper7"},
        {15, "1-Wire temperature 8:", "HB5Temper8"},
        {15, "1-Wire temperature 9:", "HB5Temper9"},
        {15, "1-Wire temperature 10:", "HB5Temper10"},
        {15, "Auto add mode:", "HB5OneWireAutoAddMode"},
        {16, "Temperature:", "SM10_Temperature"},
        {16, "Battery level:", "SM10_BatteryLevel"},
        {17, "Temperature:", "LX9_Temperature"},
        {17, "Battery level:", "LX9_BatteryLevel"},
        {17, "Movement status:", "LX9_MovementStatus"},
        {17, "GNSS status:", "LX9_GNSSStatus"},
        {17, "Latitude:", "LX9_Latitude"},
        {17, "Longitude:", "LX9_Longitude"},
        {17, "Visible satellites:", "LX9_VisibleSats"},
        {17, "Used satellites:", "LX9_UsedSats"},
        {17, "Vertical tilt angle:", "LX9_VerticalAngle"},
        {18, "Temperature:", "TK70_Temperature"},
        {18, "Battery level:", "TK70_BatteryLevel"},
        {19, "Temperature:", "HT10_TemperatureLabel"},
        {19, "Humidity:", "HT10_HumidityLabel"},
        {19, "Battery level:", "HT10_BatteryLevelLabel"},
        {19, "Vertical tilt angle:", "HT10_TiltAngleLabel"},
        {19, "Opening sensor 1:", "HT10_Hall1Label"},
        {19, "Opening sensor 2:", "HT10_Hall2Label"},
        {20, "Temperature:", "DLX_TemperatureLabel"},
        {20, "Battery level:", "DlxBatteryLabel"},
        {20, "Vertical tilt angle:", "DlxTiltangleLabel"},
        {20, "Power supply voltage, mV:", "DlxLedVoltageLabel"},
        {20, "Power supply current, mA:", "DlxLedCurrentLabel"},
        {20, "Input voltage, V:", "DlxInputVoltageLabel"},
        {20, "Device state:", "DlxDeviceStateLabel"},
        {20, "Latitude:", "DlxLatitudeLabel"},
        {20, "Longitude:", "DlxLongitudeLabel"},
        {22, "Temperature:", "Multisensor_TemperatureLabel"},
        {22, "Humidity:", "Multisensor_HumidityLabel"},
        {22, "Battery level:", "Multisensor_BatteryLevelLabel"},
        {22, "Vertical tilt angle:", "Multisensor_TiltAngleLabel"},
        {22, "Light sensor:", "Multisensor_LightSensorLabel"},
        {22, "Noise level:", "Multisensor_NoiseLevelLabel"},
        {22, "CO2 level:", "Multisensor_CO2Label"},
        {22, "Power state:", "Multisensor_PowerStateLabel"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.page << QString::fromUtf8(r.caption)
                              << QString::fromLatin1(r.name);
}

void TestForms::stateLabels()
{
    QFETCH(int, pageIndex);
    QFETCH(QString, caption);
    QFETCH(QString, name);

    auto* label = page(pageIndex)->findChild<QLabel*>(name);
    QVERIFY2(label, qPrintable(name));

    // The caption sits in the cell just left of the value.
    int row = -1;
    int column = -1;
    QGridLayout* grid = gridOf(label, &row, &column);
    QVERIFY2(grid, qPrintable(name + " is not laid out in a grid"));
    QVERIFY(column >= 1);
    QLayoutItem* left = grid->itemAtPosition(row, column - 1);
    QVERIFY(left);
    auto* captionLabel = qobject_cast<QLabel*>(left->widget());
    QVERIFY(captionLabel);
    QCOMPARE(captionLabel->text(), caption);
}

void TestForms::batteryAndTemperatureLabelsAreOnlyStateLabels()
{
    // The window fills and blanks every label whose name holds these words, so captions and
    // other labels must not carry them.
    QStringList expected = {
        "PK20Temperature",
        "PK20BatteryLevel",
        "PK24Temperature",
        "PK24BatteryLevel",
        "PK28Temperature",
        "MR61Temperature",
        "MR61BatteryLevel",
        "TK50_Temperature",
        "TK50_BatteryLevel",
        "DW10_Temperature",
        "DW10_BatteryLevel",
        "TK60Temperature",
        "TK60BatteryLevel",
        "PK40Temperature",
        "PK40BatteryLevel",
        "AC10_Temperature",
        "AC10_BatteryLevel",
        "IR10_Temperature",
        "IR10_BatteryLevel",
        "MR62Temperature",
        "MR62BatteryLevel",
        "GZE1_Temperature",
        "GZE1_BatteryLevel",
        "GX4Temperature",
        "GX4BatteryLevel",
        "HB5BatteryLevel",
        "SM10_Temperature",
        "SM10_BatteryLevel",
        "LX9_Temperature",
        "LX9_BatteryLevel",
        "TK70_Temperature",
        "TK70_BatteryLevel",
        "HT10_TemperatureLabel",
        "HT10_BatteryLevelLabel",
        "DLX_TemperatureLabel",
        "DlxBatteryLabel",
        "Multisensor_TemperatureLabel",
        "Multisensor_BatteryLevelLabel",
    };
    QStringList found;
    for (QLabel* label : ui->tabWidget->findChildren<QLabel*>()) {
        const QString name = label->objectName().toLower();
        if (name.contains(QLatin1String("battery")) || name.contains(QLatin1String("temperature")))
            found << label->objectName();
    }
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
}

void TestForms::commandButtons_data()
{
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    const struct
    {
        int page;
        const char* name;
        const char* text;
    } buttons[] = {
        {0, "UpdateFirmwareBtn", " Update firmware"},
        {0, "JoinNetworkBtn", " Join network"},
        {0, "LinkCheckBtn", " Link check"},
        {0, "EditKeysBtn", "Edit device keys"},
        {0, "ResetKeysBtn", "Reset keys to default"},
        {1, "FreqPlanEditBtn", "Edit"},
        {4, "PK28PollMeters", "Poll connected meters"},
        {4, "PK28ModbusPollMeters", "Poll devices via Modbus"},
        {5, "MR61PollMeters", "Poll connected meters"},
        {12, "MR62PollMeters", "Poll connected meters"},
        {13, "GzeGoToStorageButton", "Storage mode"},
        {13, "GZE1EnableCalibrationModeBtn", "Enable calibration mode"},
        {13, "GZE1ClearMeasuredDataBtn", "Reset measured data"},
        {13, "GZE1SendPasswordButton", "Send password"},
        {14, "GX4ResetReadings", "Reset"},
        {15, "HB6AddbbDataButton", "Force compose packet"},
        {15, "HB5SwitchOneWireAutoAddModeBtn", "Switch auto add mode"},
        {15, "HB5OneWireDeleteAllSensorsBtn", "Delete all sensors"},
        {15, "HB5ForceMQTTConnectionBtn", "Force MQTT connection"},
        {21, "RefreshCOMPortList", ""},
        {21, "readKeysButton", "Read KEYs"},
        {21, "StartButton", "StartTests"},
        {21, "printLabelButton", "Print label"},
        {21, "SettingsButton", "Settings"},
        {22, "Mu10_StartSelfTest", "Start"},
    };
    for (const auto& b : buttons)
        QTest::newRow(b.name) << b.page << QString::fromLatin1(b.name)
                              << QString::fromLatin1(b.text);
}

void TestForms::commandButtons()
{
    QFETCH(int, pageIndex);
    QFETCH(QString, name);
    QFETCH(QString, text);

    auto* button = page(pageIndex)->findChild<QAbstractButton*>(name);
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->text(), text);
    if (text.isEmpty())
        QVERIFY2(!button->icon().isNull(), "a button without text needs an icon");
}

void TestForms::settingsFields_data()
{
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");

    const char* combo = "QComboBox";
    const char* edit = "QLineEdit";
    const char* check = "QCheckBox";
    const char* spin = "QSpinBox";
    const struct
    {
        int page;
        const char* name;
        const char* className;
    } fields[] = {
        {1, "FreqPlan", combo},
        {1, "ActivationType", combo},
        {1, "ConfirmedUplinks", combo},
        {1, "ADREnabled", combo},
        {1, "RX1Offset", combo},
        {1, "JoinAcceptDelay1", combo},
        {1, "NbTrans", combo},
        {1, "TxPower", combo},
        {1, "TxDatarate", combo},
        {2, "PK20INput1Mode", combo},
        {2, "PK20INput4Mode", combo},
        {2, "PK20_GuardInput1Setting", combo},
        {2, "PK20_GuardInput4Setting", combo},
        {2, "PK20_TransmissionPeriod", combo},
        {2, "PK20_CollectionPeriod", combo},
        {2, "PK20_TimeZone", combo},
        {3, "PK24INput1Mode", combo},
        {3, "PK24_GuardInput4Setting", combo},
        {3, "PK24Output1Mode", combo},
        {3, "PK24Output2Mode", combo},
        {4, "PK28InterfaceSpeed", combo},
        {4, "PK28InterfaceDataBits", combo},
        {4, "PK28InterfaceStopBits", combo},
        {4, "PK28InterfaceParity", combo},
        {4, "PK28IAnswerTimeout", combo},
        {4, "PK28InterrogatePluggedDevice", combo},
        {4, "PluggedDeviceAddress", edit},
        {4, "PluggedDeviceAddress_2", edit},
        {4, "PluggedDeviceAddress_6", edit},
        {4, "PK28ModbusCheckBox", check},
        {4, "Pk28SlaveId", edit},
        {4, "Pk28ModbusSpeed", combo},
        {4, "Pk28ModbusDataBits", combo},
        {4, "Pk28ModbusStopBits", combo},
        {4, "Pk28ModbusParity", combo},
        {4, "Pk28ModbusAnswerTimeout", combo},
        {4, "PK28_UserData", edit},
        {5, "MR61InterfaceSpeed", combo},
        {5, "MR61AnswerTimeout", combo},
        {5, "MR61PluggedDeviceType", combo},
        {5, "MR61PluggedDeviceAddress_1", edit},
        {5, "MR61PluggedDeviceAddress_10", edit},
        {6, "TK50_GuardInput1Setting", combo},
        {6, "TK50_TempLowThresholdBox", combo},
        {6, "TK50_TempHiThresholdBox", combo},
        {6, "TK50_InstantSendCheckBox", check},
        {6, "TK50_CollectionPeriodOutOfThresholdBox", combo},
        {6, "TK50_TimeZone", combo},
        {7, "DW10_GuardInput1Setting", combo},
        {7, "DW10_GuardInput2Setting", combo},
        {7, "DW10_AlarmThreshold", combo},
        {8, "TK60_GuardInput1Setting", combo},
        {8, "TK60_GuardInput2Setting", combo},
        {8, "TK60_HeatTime", spin},
        {8, "TK60_InstantSendCheckBox", check},
        {8, "TK60_OutOfRangeCollectionPeriodBox", combo},
        {8, "TK60_CurrentLowThreshold", spin},
        {8, "TK60_CurrentHighThreshold", spin},
        {9, "PK40INput1Mode", combo},
        {9, "PK40_GuardInput4Setting", combo},
        {9, "PK40_TempSensorType", combo},
        {10, "AC10_AlarmThreshold", combo},
        {10, "AC10_Sensivity", combo},
        {11, "IR10_AlarmThreshold", combo},
        {11, "IR10_ArmingCheckBox", check},
        {11, "IR10_TimeZone", combo},
        {12, "MR62InterfaceSpeed", combo},
        {12, "MR62AnswerTimeout", combo},
        {12, "MR62PluggedDeviceType", combo},
        {12, "MR62PluggedDeviceAddress_10", edit},
        {13, "PasswordLineEdit", edit},
        {13, "GZE1_TransmissionPeriod", combo},
        {14, "GX4_GuardInput1Setting", combo},
        {14, "GX4_GuardInput2Setting", combo},
        {14, "GX4_DecimalCount", combo},
        {14, "GX4_StartReadings", "QDoubleSpinBox"},
        {14, "GX4_TransmissionPeriod", combo},
        {15, "HB5WirelessTechnology", combo},
        {15, "HB5CellularNetworkMode", combo},
        {15, "HB5UseGNSS", check},
        {15, "HB5IPProtocol", combo},
        {15, "HB5MQTTBrockerIp", edit},
        {15, "HB5MQTTBrockerPort", edit},
        {15, "HB5MQTTTopicName", edit},
        {15, "HB5MQTTClientName", edit},
        {15, "HB5APN", edit},
        {15, "HB5Username", edit},
        {15, "HB5Password", edit},
        {15, "HB6_1Wire_Modbus_Box", combo},
        {15, "HB6_SlaveId", edit},
        {15, "HB6ModbusSpeed", combo},
        {15, "HB6ModbusDataBits", combo},
        {15, "HB6ModbusStopBits", combo},
        {15, "HB6ModbusParity", combo},
        {15, "HB6ModbusAnswerTimeout", combo},
        {15, "HB6TypeConSensor", combo},
        {16, "SM10_TransmissionPeriod", combo},
        {17, "LX9_MovementCollectionPeriod", combo},
        {17, "LX9_MovementTransmissionPeriod", combo},
        {17, "LX9_GenerateAlarmOnMovement", check},
        {17, "LX9_AccelDisableCheckBox", check},
        {18, "TK70_TimeZone", combo},
        {19, "HT10_Hall1ModeBox", combo},
        {19, "HT10_Hall2ModeBox", combo},
        {19, "HT10_MoveModeBox", combo},
        {19, "HT10_AccelAlarmThresoldBox", combo},
        {19, "HT10_TempLowThresoldBox", combo},
        {19, "HT10_TempHiThresoldBox", combo},
        {19, "HT10_HumidLowThresoldBox", combo},
        {19, "HT10_HumidHighThresoldBox", combo},
        {19, "HT10_TempHumidThresoldCheckbox", check},
        {19, "HT10_CollectionPeriodOutOfThresoldBox", combo},
        {20, "DlxAutonomousTransmissionPeriodBox", combo},
        {20, "DlxCommonTransmissionperiodBox", combo},
        {20, "DlxGuardTransmissionPeriodBox", combo},
        {20, "DlxAlarmAngleBox", combo},
        {20, "Dlx1VoltageLimitLow", edit},
        {20, "Dlx1VoltageLimitHi", edit},
        {20, "Dlx1VoltageDelta", edit},
        {20, "Dlx1EnableGps", check},
        {20, "Dlx1GuardMode", check},
        {21, "ComPortList", combo},
        {21, "DeviceModelForTest", combo},
        {21, "EmbxModel", combo},
        {22, "Multisensor_SensorsCollectionPeriodBox", combo},
        {22, "Multisensor_TempLowThresoldBox", combo},
        {22, "Multisensor_TempHiThresoldBox", combo},
        {22, "Multisensor_HumidLowThresoldBox", combo},
        {22, "Multisensor_HumidHighThresoldBox", combo},
        {22, "Multisensor_NoiseLowThresoldBox", combo},
        {22, "Multisensor_NoiseHighThresoldBox", combo},
        {22, "Multisensor_LightLowThresoldBox", edit},
        {22, "Multisensor_LightHighThresoldBox", edit},
        {22, "Multisensor_CO2LowThresoldBox", edit},
        {22, "Multisensor_CO2HighThresoldBox", edit},
        {22, "Multisensor_ThresoldCheckbox", check},
    };
    for (const auto& f : fields)
        QTest::newRow(f.name) << f.page << QString::fromLatin1(f.name)
                              << QString::fromLatin1(f.className);
}

void TestForms::settingsFields()
{
    QFETCH(int, pageIndex);
    QFETCH(QString, name);
    QFETCH(QString, className);

    auto* field = page(pageIndex)->findChild<QWidget*>(name);
    QVERIFY2(field, qPrintable(name));
    QCOMPARE(QString::fromLatin1(field->metaObject()->className()), className);
    // Value lists come from the window at run time.
    if (auto* combo = qobject_cast<QComboBox*>(field))
        QCOMPARE(combo->count(), 0);
}

void TestForms::settingsFieldsPerPage_data()
{
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<int>("fields");

    const int perPage[] = {0,  9, 11, 13, 27, 16, 8, 5,  10, 12, 4, 4,
                           16, 4, 7,  26, 1,  6,  3, 13, 10, 3,  15};
    for (int i = 0; i < 23; ++i)
        QTest::addRow("page %d", i) << i << perPage[i];
}

void TestForms::settingsFieldsPerPage()
{
    QFETCH(int, pageIndex);
    QFETCH(int, fields);

    QCOMPARE(countSettingsFields(page(pageIndex)), fields);
}

void TestForms::periodBoxesFollowTheNameRule()
{
    // Every model page's period and time zone boxes are found by words in their names.
    // The model word in each box's name selects the firmware-dependent lists.
    const struct
    {
        int page;
        const char* model;
        int transmission;
        int collection;
        int timeZone;
    } pages[] = {
        {2, "pk20", 1, 1, 1},  {3, "pk24", 1, 1, 1},         {4, "pk28", 1, 1, 1},
        {5, "mr61", 1, 1, 1},  {6, "tk50", 1, 2, 1},         {7, "dw10", 1, 1, 0},
        {8, "tk60", 1, 2, 1},  {9, "pk40", 1, 1, 1},         {10, "ac10", 1, 1, 0},
        {11, "ir10", 1, 0, 1}, {12, "mr62", 1, 1, 1},        {13, "gze1", 1, 1, 1},
        {14, "gx4", 1, 1, 1},  {15, "hb5", 1, 1, 1},         {16, "sm10", 1, 0, 0},
        {17, "lx9", 2, 2, 0},  {18, "tk70", 1, 1, 1},        {19, "ht10", 1, 2, 1},
        {20, "dlx", 3, 0, 1},  {22, "multisensor", 1, 2, 1},
    };
    const QRegularExpression rule("transmission|collection|timezone");
    for (const auto& p : pages) {
        int transmission = 0;
        int collection = 0;
        int timeZone = 0;
        for (QComboBox* box : page(p.page)->findChildren<QComboBox*>()) {
            const QString name = box->objectName().toLower();
            transmission += name.contains(QLatin1String("transmission")) ? 1 : 0;
            collection += name.contains(QLatin1String("collection")) ? 1 : 0;
            timeZone += name.contains(QLatin1String("timezone")) ? 1 : 0;
            if (name.contains(rule))
                QVERIFY2(name.contains(QLatin1String(p.model)), qPrintable(name));
        }
        const QByteArray where = page(p.page)->objectName().toLatin1();
        QVERIFY2(transmission == p.transmission, where.constData());
        QVERIFY2(collection == p.collection, where.constData());
        QVERIFY2(timeZone == p.timeZone, where.constData());
    }
    // The shared page and the production page carry none of these words.
    for (int shared : {1, 21})
        for (QComboBox* box : page(shared)->findChildren<QComboBox*>())
            QVERIFY(!box->objectName().contains(QRegularExpression(
                "transmission|collection|timezone", QRegularExpression::CaseInsensitiveOption)));
}

void TestForms::initialStates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("start tests") << "StartButton2" << true << true;
    QTest::newRow("test settings") << "SettingsButton2" << true << true;
    QTest::newRow("production page button") << "ProdTestsBtn" << true << true;
    QTest::newRow("port chooser") << "comWidget" << true << true;
    QTest::newRow("PK-24 outputs") << "groupBox_12" << true << true;
    QTest::newRow("meter variant") << "EmbxModel" << true << true;
    QTest::newRow("disconnect") << "DisconnectFromDeviceBtn" << false << false;
    QTest::newRow("connect") << "ConnectToDeviceBtn" << false << true;
    QTest::newRow("get settings") << "DownloadSettingsBtn" << false << true;
    QTest::newRow("custom plan") << "FreqPlanEditBtn" << false << false;
    QTest::newRow("device info button") << "DeviceInfoBtn" << false << true;
}

void TestForms::initialStates()
{
    QFETCH(QString, name);
    QFETCH(bool, hidden);
    QFETCH(bool, enabled);

    auto* w = window->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->isHidden(), hidden);
    QCOMPARE(w->isEnabled(), enabled);
}

void TestForms::containersForRuntimeWidgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");

    // Widgets the window shows, hides or fills as a whole, and where they sit.
    QTest::newRow("RX1 offset row") << "RX1OffsetWidget"
                                    << "RadioSettings";
    QTest::newRow("join delay row") << "JoinDelay1Widget"
                                    << "RadioSettings";
    QTest::newRow("transmissions row") << "NbTransWidget"
                                       << "RadioSettings";
    QTest::newRow("power row") << "TXPowerWidget"
                               << "RadioSettings";
    QTest::newRow("datarate row") << "TXDatarateWidget"
                                  << "RadioSettings";
    QTest::newRow("self test caption") << "Mu10_SelfTestingLabel"
                                       << "tab_18";
    QTest::newRow("packet counter caption") << "PacketCounterLabel"
                                            << "groupBox_5";
    QTest::newRow("LTE group") << "HB5_LTE_Settings"
                               << "groupBox_62";
    QTest::newRow("band group") << "HB6_BandConfigWidget"
                                << "groupBox_62";
    QTest::newRow("interface selector") << "HB6_1WireModeWidget"
                                        << "groupBox_58";
    QTest::newRow("cellular mode caption") << "HB5CellularNetworkModeLabel"
                                           << "HB5_LTE_Settings";
    QTest::newRow("PK-28 register requests") << "PK28_DevicesGroupBox"
                                             << "tab_2";
    QTest::newRow("HB-6 poll entries") << "HB6DevicesGroupBox"
                                       << "tab_13";
    QTest::newRow("logo") << "QueltLogo"
                          << "frame";
    QTest::newRow("mode chooser") << "AppMode"
                                  << "frame";
    QTest::newRow("model chooser") << "DeviceModel"
                                   << "frame";
    QTest::newRow("port chooser") << "DeviceCOM"
                                  << "comWidget";
    QTest::newRow("device output") << "DeviceOutput"
                                   << "DevOutputGroupBox";
    QTest::newRow("production output") << "plainTextEdit"
                                       << "ProductionTests";
}

void TestForms::containersForRuntimeWidgets()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);

    auto* w = window->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    auto* parent = window->findChild<QWidget*>(parentName);
    QVERIFY(parent);
    QVERIFY(parent->isAncestorOf(w));
}

void TestForms::widgetDetails()
{
    // The Modbus entries and the band boxes are added by the window into these layouts.
    QVERIFY(windowPages->pk28->ui.PK28_DevicesGroupBox->layout());
    QVERIFY(windowPages->hub->ui.HB6DevicesGroupBox->layout());
    QVERIFY(qobject_cast<QGridLayout*>(windowPages->hub->ui.HB6_BandLayout));
    QCOMPARE(windowPages->pk28->ui.PK28_UserData->maxLength(), 191);
    QCOMPARE(ui->QueltLogo->minimumWidth(), 150);
    QCOMPARE(ui->QueltLogo->maximumWidth(), 150);
    QCOMPARE(ui->refreshCOM->maximumWidth(), 30);
    QVERIFY(windowPages->deviceInfo->ui.DeviceOutput->isReadOnly());
    QVERIFY(windowPages->production->ui.plainTextEdit->isReadOnly());

    // The link quality label starts with the full-bars picture, scaled into 40 by 20 pixels,
    // once the expert mode shows it.
    QCOMPARE(windowPages->deviceInfo->ui.LinkCheckMargin->minimumSize(), QSize(40, 20));
    QCOMPARE(windowPages->deviceInfo->ui.LinkCheckMargin->maximumSize(), QSize(40, 20));
    QVERIFY(windowPages->deviceInfo->ui.LinkCheckMargin->hasScaledContents());
    windowPages->deviceInfo->showExpertParts(true);
    const QPixmap shown = windowPages->deviceInfo->ui.LinkCheckMargin->pixmap(Qt::ReturnByValue);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.toImage(), QPixmap(":/icons/sig_5.png").toImage());
}

void TestForms::artwork_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    const QSize icon(64, 64);
    for (const char* name :
         {"connect", "disconnect", "upload", "save", "state", "lora", "settings", "bug"})
        QTest::newRow(name) << QString(":/icons/%1.png").arg(QLatin1String(name)) << icon;
    for (int bars = 0; bars <= 5; ++bars)
        QTest::addRow("sig_%d", bars) << QString(":/icons/sig_%1.png").arg(bars) << QSize(392, 250);
    QTest::newRow("logo en") << ":/icons/Quelt_logo_en.png" << QSize(600, 150);
    QTest::newRow("logo ru") << ":/icons/Quelt_logo_ru.png" << QSize(600, 150);
    QTest::newRow("logo en shown") << ":/icons/Quelt_logo_en_150.png" << QSize(150, 38);
    QTest::newRow("logo ru shown") << ":/icons/Quelt_logo_ru_150.png" << QSize(150, 38);
}

void TestForms::artwork()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
}

void TestForms::pagesFitTheMinimumWindow_data()
{
    QTest::addColumn<int>("pageIndex");
    for (int i = 0; i < 23; ++i)
        QTest::addRow("page %d", i) << i;
}

void TestForms::pagesFitTheMinimumWindow()
{
    QFETCH(int, pageIndex);

    // At the smallest window size no page may need a horizontal scroll or squeeze the window;
    // long pages scroll vertically.
    // The window shows the two common page buttons and the one of the chosen model.
    for (int i = 3; i < ui->PageButtonsLayout->count(); ++i)
        if (auto* button =
                qobject_cast<QAbstractButton*>(ui->PageButtonsLayout->itemAt(i)->widget()))
            button->hide();
    window->resize(window->minimumSize());
    ui->tabWidget->setCurrentIndex(pageIndex);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->size(), QSize(1024, 768));
    QVERIFY(window->minimumSizeHint().width() <= 1024);
    QVERIFY(window->minimumSizeHint().height() <= 768);
    if (auto* scroll = page(pageIndex)->findChild<QScrollArea*>()) {
        const int needed = scroll->widget()->minimumSizeHint().width();
        const int available = scroll->viewport()->width();
        QVERIFY2(needed <= available,
                 qPrintable(QString("needs %1 px, has %2").arg(needed).arg(available)));
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    }
}

QTEST_MAIN(TestForms)
#include "test_forms.moc"
