/*
 * Exercises the ModBus part of MainWindow only through its widgets and its parameter storage. Each
 * test gets a fresh window from init and picks a device model through the DeviceModel box. It
 * writes raw parameter bytes with store, then calls fill (ChangeFrontendSettings) to load them
 * into the widgets, or setFirmware (UpdateStateWidgets) to refresh the state-driven parts. It then
 * edits widgets and checks both what they show and the bytes written back, read with StoredValue
 * through windowValues. Messages the window raises are caught by the shared RecordingNotifier.
 */
#include "tests/app/ModbusPageTest.h"

#include "app/StoredValue.h"
#include "tests/app/RecordingNotifier.h"
#include "tests/app/WindowValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <cstring>

namespace {

// Finds a descendant by object name; a missing widget stops the whole run with qFatal instead of
// letting the test dereference a null pointer.
template <typename T> T* child(QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (found == nullptr)
        qFatal("no %s", qPrintable(name));
    return found;
}

// Register request entry i of the PK28 group; entryWidgetsBuilt checks that entries 1 to 6 exist.
QWidget* request(QObject* window, int i)
{
    return child<QWidget>(window, QStringLiteral("PK28ModbusDevice_%1").arg(i));
}

// Poll entry i of the HB6 group; entryWidgetsBuilt checks that entries 1 to 10 exist.
QWidget* pollEntry(QObject* window, int i)
{
    return child<QWidget>(window, QStringLiteral("HB6ModbusDevice_%1").arg(i));
}

// Selects the entry's function by item data; a function absent from the box gives findData -1,
// which clears the selection. An empty count leaves the count field untouched, so the entry keeps
// whatever count it had.
void ask(QWidget* entry, int function, const QString& count)
{
    auto* functions = child<QComboBox>(entry, "functionBox");
    functions->setCurrentIndex(functions->findData(function));
    if (!count.isEmpty())
        child<QLineEdit>(entry, "countEdit")->setText(count);
}

// Text of the entry's remaining-budget label, for example "0 max", or "-1 max" once over budget.
QString maximum(QWidget* entry)
{
    return child<QLabel>(entry, "maximumLabel")->text();
}

// Stored bytes of parameter id as uppercase hex, so 0x0A becomes "0A" and a whole parameter can be
// compared as one string.
QString hex(const MainWindow& window, uint16_t id)
{
    return QString::fromLatin1(StoredValue::bytes(windowValues(window), id).toHex().toUpper());
}

} // namespace

// A new window for every test, so no widget or parameter state leaks between rows; the notifier is
// shared so the test can read what the window reported.
void ModbusPageTest::init()
{
    notifier = std::make_shared<RecordingNotifier>();
    window = std::make_unique<MainWindow>(notifier);
}

void ModbusPageTest::cleanup()
{
    // Destroys the window before the next init builds another.
    window.reset();
}

void ModbusPageTest::chooseModel(int code)
{
    auto* models = child<QComboBox>(window.get(), "DeviceModel");
    // Model codes are matched by item data, not by position in the list.
    models->setCurrentIndex(models->findData(code));
}

void ModbusPageTest::setFirmware(const QByteArray& text)
{
    // Parameter 1009 must get exactly 20 bytes (store checks the size), so the text is padded with
    // NUL bytes; UpdateStateWidgets then makes the window react to the new firmware.
    store(1009, text.leftJustified(20, '\0'));
    window->UpdateStateWidgets();
}

void ModbusPageTest::store(uint16_t id, const QByteArray& bytes)
{
    // Maps the parameter id to its storage position, which also gives the parameter's size.
    const uint16_t position = GetParamIndex(id);
    // On a size mismatch QCOMPARE records the failure and returns from store before memcpy, so
    // nothing is written beyond the parameter.
    QCOMPARE(int(GetParamSize(position)), bytes.size());
    std::memcpy(GetParamStorage(windowValues(*window), position), bytes.constData(),
                size_t(bytes.size()));
}

void ModbusPageTest::fill()
{
    // Loads the stored parameters into the settings widgets; tests call it after store so that the
    // widgets show the new bytes.
    window->ChangeFrontendSettings();
}

void ModbusPageTest::entryWidgetsBuilt()
{
    auto* requests = child<QGroupBox>(window.get(), "PK28_DevicesGroupBox");
    auto* entries = child<QGroupBox>(window.get(), "HB6DevicesGroupBox");
    // Six request entries sit in the PK28 group and ten poll entries in the HB6 group.
    for (int i = 1; i <= 6; ++i)
        QCOMPARE(request(window.get(), i)->parentWidget(), requests);
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(pollEntry(window.get(), i)->parentWidget(), entries);
    QCOMPARE(maximum(request(window.get(), 1)), QStringLiteral("0 max"));

    auto* bands = child<QGridLayout>(window.get(), "HB6_BandLayout");
    const QStringList names = {"Band 1", "Band 3", "Band 5", "Band 8", "Band 20", "Band 28"};
    QCOMPARE(bands->count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        // Band boxes fill a grid three per row: index i sits at row i / 3, column i % 3, so "Band
        // 8" (i = 3) is at row 1, column 0.
        auto* box = qobject_cast<QCheckBox*>(bands->itemAtPosition(i / 3, i % 3)->widget());
        QVERIFY(box);
        QCOMPARE(box->text(), names.at(i));
    }
}

void ModbusPageTest::budget_data()
{
    // Each row sets functions (and counts) on requests 1, 2, ... in order, then expects the max
    // labels of requests 1, 2, ... and whether exactly one over-budget warning appears.
    QTest::addColumn<QList<int>>("functions");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QStringList>("maxima");
    QTest::addColumn<bool>("tooMany");

    QTest::newRow("20 registers spend it all")
        << QList<int>{3} << QStringList{"20"} << QStringList{"0 max", "0 max"} << false;
    QTest::newRow("a coil request on top is over")
        << QList<int>{3, 1} << QStringList{"20", ""} << QStringList{"-1 max", "-1 max"} << true;
    QTest::newRow("9 coils cost 5 and 2")
        << QList<int>{1, 4} << QStringList{"9", ""} << QStringList{"264 max", "16 max"} << false;
    QTest::newRow("coils stop at 320")
        << QList<int>{2} << QStringList{""} << QStringList{"320 max", "0 max"} << false;
}

void ModbusPageTest::budget()
{
    QFETCH(QList<int>, functions);
    QFETCH(QStringList, counts);
    QFETCH(QStringList, maxima);
    QFETCH(bool, tooMany);

    // English first, because the warning text is compared in English.
    child<QComboBox>(window.get(), "AppLanguage")->setCurrentText("English");
    // Model 3 with a firmware, so that the PK28 ModBus groups are enabled (see
    // modbusGroupNeedsFirmware).
    chooseModel(3);
    setFirmware("fw 2.0");
    for (int i = 0; i < functions.size(); ++i)
        ask(request(window.get(), i + 1), functions.at(i), counts.at(i));
    for (int i = 0; i < maxima.size(); ++i)
        QCOMPARE(maximum(request(window.get(), i + 1)), maxima.at(i));
    QCOMPARE(notifier->messages.size(), tooMany ? 1 : 0);
    if (tooMany) {
        QCOMPARE(notifier->messages.first().text, QStringLiteral("Too many registers!"));
        QCOMPARE(notifier->messages.first().icon, QMessageBox::Critical);
        // Still over: not said again at every edit.
        ask(request(window.get(), 3), 2, {});
        // Another edit while still over budget adds no second message.
        QCOMPARE(notifier->messages.size(), 1);
    }
}

void ModbusPageTest::countCutToWhatTheBudgetLeaves()
{
    chooseModel(3);
    setFirmware("fw 2.0");
    QWidget* first = request(window.get(), 1);
    auto* count = child<QLineEdit>(first, "countEdit");
    // Function 3 with the count left as it is.
    ask(first, 3, {});
    // Typed digit by digit, the count may grow to what the budget allows it.
    QTest::keyClicks(count, "20", Qt::NoModifier);
    QCOMPARE(count->text(), QStringLiteral("0"));
    count->clear();
    QTest::keyClicks(count, "20");
    QCOMPARE(count->text(), QStringLiteral("20"));
    // A value set above the remaining budget is cut to it: 25 becomes 20.
    count->setText(QStringLiteral("25"));
    QCOMPARE(count->text(), QStringLiteral("20"));
    // Another request takes budget: this one keeps what it holds.
    ask(request(window.get(), 2), 4, {});
    QCOMPARE(count->text(), QStringLiteral("20"));
    // Editing again applies the new cap: request 2 now holds part of the budget, so 20 is cut to
    // 17.
    count->setText(QStringLiteral("19"));
    count->setText(QStringLiteral("20"));
    QCOMPARE(count->text(), QStringLiteral("17"));
}

void ModbusPageTest::addressRules_data()
{
    // A PK28 request and an HB6 poll entry follow the same address rules, so every rule runs once
    // for each.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    for (const QString& entry :
         {QStringLiteral("PK28ModbusDevice_2"), QStringLiteral("HB6ModbusDevice_7")}) {
        // Once a lone 0 is typed, no further digit is accepted, so 0012 keeps only 0.
        QTest::addRow("%s leading zeros", qPrintable(entry)) << entry << "0012"
                                                             << "0";
        // Values above 65535 end as 65535, whether the last digit overflows (65536) or the whole
        // number does (99999).
        QTest::addRow("%s above 65535", qPrintable(entry)) << entry << "65536"
                                                           << "65535";
        QTest::addRow("%s five nines", qPrintable(entry)) << entry << "99999"
                                                          << "65535";
        QTest::addRow("%s in range", qPrintable(entry)) << entry << "4097"
                                                        << "4097";
        QTest::addRow("%s letters refused", qPrintable(entry)) << entry << "12a"
                                                               << "12";
    }
}

void ModbusPageTest::addressRules()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    setFirmware("fw 2.0");
    auto* address = child<QLineEdit>(child<QWidget>(window.get(), entry), "addressEdit");
    address->clear();
    QTest::keyClicks(address, typed);
    QCOMPARE(address->text(), kept);
}

void ModbusPageTest::meterType()
{
    chooseModel(4);
    // The later comparison shows 34, 37 and 35 following the data-bits, parity and stop-bits
    // boxes; each starts with a value that the meter type then overrides.
    store(19, QByteArray::fromHex("01"));
    store(34, QByteArray::fromHex("02"));
    store(37, QByteArray::fromHex("01"));
    store(35, QByteArray::fromHex("02"));
    fill();
    auto* meter = child<QComboBox>(window.get(), "PK28InterrogatePluggedDevice");
    auto* dataBits = child<QComboBox>(window.get(), "PK28InterfaceDataBits");
    auto* parity = child<QComboBox>(window.get(), "PK28InterfaceParity");
    auto* stopBits = child<QComboBox>(window.get(), "PK28InterfaceStopBits");
    auto* address = child<QLineEdit>(window.get(), "PluggedDeviceAddress_4");
    QVERIFY(dataBits->isEnabled());
    QCOMPARE(address->maxLength(), 10);

    // Meter type 2 forces the serial settings to data 1, 2 and 1, disables the three boxes and
    // widens the address to 32 characters. The forced values are stored at once, giving 01 02 01.
    meter->setCurrentIndex(meter->findData(2));
    QCOMPARE(dataBits->currentData().toInt(), 1);
    QCOMPARE(parity->currentData().toInt(), 2);
    QCOMPARE(stopBits->currentData().toInt(), 1);
    for (QComboBox* fixed : {dataBits, parity, stopBits})
        QVERIFY(!fixed->isEnabled());
    QCOMPARE(address->maxLength(), 32);
    QCOMPARE(hex(*window, 34) + hex(*window, 37) + hex(*window, 35), QStringLiteral("010201"));

    // Text addresses go to their own parameters, the numbers stay as read.
    store(25, QByteArray::fromHex("39300000"));
    // 31 characters fill the 32 bytes of parameter 141 together with the NUL stored after them.
    address->setText(QStringLiteral("0123456789012345678901234567890"));
    QCOMPARE(StoredValue::bytes(windowValues(*window), 141),
             QByteArray("0123456789012345678901234567890").append('\0'));
    QCOMPARE(hex(*window, 25), QStringLiteral("39300000"));

    // Going back to type 1 re-enables the boxes and restores the 10-character limit.
    meter->setCurrentIndex(meter->findData(1));
    QVERIFY(dataBits->isEnabled());
    QCOMPARE(address->maxLength(), 10);
}

void ModbusPageTest::userDataTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");

    // Hex digits are grouped in pairs from the right, so an odd count leaves the first digit alone
    // ("A 1B 2C"). The stored parameter starts with the byte count, 3, followed by 0A 1B 2C.
    QTest::newRow("odd digits") << "a1b2c"
                                << "A 1B 2C"
                                << "030A1B2C";
    QTest::newRow("pairs") << "0102ff"
                           << "01 02 FF"
                           << "030102FF";
    // Non-hex characters are dropped: 1-2 z3 keeps 123, stored as count 02 then 01 23.
    QTest::newRow("other characters dropped") << "1-2 z3"
                                              << "1 23"
                                              << "020123";
    QTest::newRow("nothing") << ""
                             << ""
                             << "00";
}

void ModbusPageTest::userDataTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);

    chooseModel(3);
    fill();
    auto* field = child<QLineEdit>(window.get(), "PK28_UserData");
    field->clear();
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), shown);
    // Parameter 122 holds 65 bytes, so the expected hex is padded with zeros to 130 digits.
    QCOMPARE(hex(*window, 122), stored.leftJustified(130, QLatin1Char('0')));
}

void ModbusPageTest::userDataFilled()
{
    chooseModel(3);
    // 65 bytes: a length byte of 3, then the data bytes.
    QByteArray userData(65, '\0');
    userData[0] = 3;
    userData[1] = 0x0A;
    userData[2] = 0x1B;
    userData[3] = 0x2C;
    store(122, userData);
    // The spy is attached before fill so that a signal emitted while loading is counted.
    QSignalSpy changes(window.get(), &MainWindow::ModBusUserDataChanged);
    fill();
    QCOMPARE(child<QLineEdit>(window.get(), "PK28_UserData")->text(), QStringLiteral("0A 1B 2C"));
    QVERIFY(changes.count() > 0);
    // Loading shows the bytes but leaves the stored parameter unchanged.
    QCOMPARE(StoredValue::bytes(windowValues(*window), 122), userData);
}

void ModbusPageTest::registerRequestsFilledAndStored()
{
    chooseModel(3);
    setFirmware("fw 2.0");
    // Six 5-byte requests: function, a little-endian 16-bit count (14 00 is 20), then a
    // little-endian address (34 12 is 0x1234, shown as 4660).
    store(113, QByteArray::fromHex("0314003412"
                                   "0109000100"
                                   "0700000500" // a function the list lacks
                                   "0000000000"
                                   "0000000000"
                                   "0000000000"));
    fill();
    QWidget* first = request(window.get(), 1);
    QCOMPARE(child<QComboBox>(first, "functionBox")->currentData().toInt(), 3);
    QCOMPARE(child<QLineEdit>(first, "countEdit")->text(), QStringLiteral("20"));
    QCOMPARE(child<QLineEdit>(first, "addressEdit")->text(), QStringLiteral("4660"));
    // Function 7 is not in the list, so the box shows no selection.
    QCOMPARE(child<QComboBox>(request(window.get(), 3), "functionBox")->currentIndex(), -1);
    // Over the budget as read: said, and kept.
    QCOMPARE(maximum(first), QStringLiteral("-1 max"));
    QCOMPARE(notifier->messages.size(), 1);

    // One edit stores the whole list; the function nobody chose stays as read.
    child<QLineEdit>(request(window.get(), 2), "addressEdit")->setText(QStringLiteral("258"));
    // 258 is 0x0102, written low byte first as 02 01 in the second request; every other byte keeps
    // what was read.
    QCOMPARE(hex(*window, 113), QStringLiteral("0314003412"
                                               "0109000201"
                                               "0700000500"
                                               "0000000000"
                                               "0000000000"
                                               "0000000000"));
}

void ModbusPageTest::pollEntryKeepsItsSecondByte()
{
    chooseModel(29);
    // Ten 4-byte poll entries. The first has function 3, a second byte of 7 and address 0x0010
    // stored low byte first.
    QByteArray entries(40, '\0');
    entries[0] = 3;
    entries[1] = 7;
    entries[2] = 0x10;
    store(93, entries);
    fill();
    QWidget* first = pollEntry(window.get(), 1);
    QCOMPARE(child<QLineEdit>(first, "addressEdit")->text(), QStringLiteral("16"));
    child<QLineEdit>(first, "addressEdit")->setText(QStringLiteral("17"));
    // Address 17 is written as 11 00, and the byte 7 is kept.
    QCOMPARE(StoredValue::bytes(windowValues(*window), 93).left(4).toHex(), QByteArray("03071100"));
    auto* functions = child<QComboBox>(first, "functionBox");
    functions->setCurrentIndex(functions->findData(4));
    // Changing the function rewrites only the first byte.
    QCOMPARE(StoredValue::bytes(windowValues(*window), 93).left(4).toHex(), QByteArray("04071100"));
}

void ModbusPageTest::bandMask_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("unchecked");
    QTest::addColumn<int>("written");

    // Bit b of the mask checks HB6_Band_b, and unchecking a band clears just that bit. 26 is
    // binary 011010 (bands 1, 3 and 4), so unchecking band 3 removes 8 and leaves 18. Bits 6 and 7
    // are kept, so 0xC1 becomes 0xC0.
    QTest::newRow("all six, band 1 unchecked") << 0x3F << 0 << 0x3E;
    QTest::newRow("factory bands, band 8 unchecked") << 26 << 3 << 18;
    QTest::newRow("bits above the six stay") << 0xC1 << 0 << 0xC0;
}

void ModbusPageTest::bandMask()
{
    QFETCH(int, stored);
    QFETCH(int, unchecked);
    QFETCH(int, written);

    chooseModel(29);
    store(94, QByteArray(1, char(stored)));
    fill();
    for (int band = 0; band < 6; ++band)
        QCOMPARE(
            child<QCheckBox>(window.get(), QStringLiteral("HB6_Band_%1").arg(band))->isChecked(),
            bool((stored >> band) & 1));
    child<QCheckBox>(window.get(), QStringLiteral("HB6_Band_%1").arg(unchecked))->setChecked(false);
    QCOMPARE(StoredValue::number<uint8_t>(windowValues(*window), 94), uint8_t(written));
}

void ModbusPageTest::hubFieldsPerModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    // Widgets that belong to only one model; each row expects its own set shown and the other set
    // hidden.
    const QStringList hb5Only = {"HB5CellularNetworkMode", "HB5CellularNetworkModeLabel",
                                 "HB5UseGNSS"};
    const QStringList hb6Only = {"HB6_1WireModeWidget", "HB6AddbbDataButton",
                                 "HB6_BandConfigWidget"};
    // On model 21 the HB6 ModBus groups are hidden too, while the one-wire group is shown.
    QTest::newRow("HB-5") << 21 << hb5Only + QStringList{"HB5OneWireGroupBox"}
                          << hb6Only + QStringList{"HB6ModbusGroupBox", "HB6DevicesGroupBox"};
    QTest::newRow("HB-6") << 29 << hb6Only << hb5Only;
}

void ModbusPageTest::hubFieldsPerModel()
{
    QFETCH(int, model);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);

    chooseModel(model);
    for (const QString& name : shown)
        QVERIFY2(!child<QWidget>(window.get(), name)->isHidden(), qPrintable(name));
    for (const QString& name : hidden)
        QVERIFY2(child<QWidget>(window.get(), name)->isHidden(), qPrintable(name));
}

void ModbusPageTest::hubGroups_data()
{
    QTest::addColumn<int>("technology");
    QTest::addColumn<int>("sensorInterface");
    QTest::addColumn<bool>("lte");
    QTest::addColumn<bool>("modbus");

    // technology and sensorInterface are written to parameters 64 and 90; lte and modbus are the
    // widget states expected from them.
    QTest::newRow("LTE, 1-Wire") << 2 << 0 << true << false;
    QTest::newRow("LoRaWAN, ModBus") << 1 << 1 << false << true;
}

void ModbusPageTest::hubGroups()
{
    QFETCH(int, technology);
    QFETCH(int, sensorInterface);
    QFETCH(bool, lte);
    QFETCH(bool, modbus);

    chooseModel(29);
    store(64, QByteArray(1, char(technology)));
    store(90, QByteArray(1, char(sensorInterface)));
    fill();
    // The LTE-only widgets are enabled or disabled with the technology; the interface choice shows
    // either the one-wire group or both HB6 ModBus groups.
    const auto check = [&](bool lteNow, bool modbusNow) {
        for (const char* name : {"HB6_BandConfigWidget", "MQTT_GroupBox", "HB5_LTE_Settings"})
            QVERIFY2(child<QWidget>(window.get(), name)->isEnabled() == lteNow, name);
        QCOMPARE(child<QWidget>(window.get(), "HB5OneWireGroupBox")->isHidden(), modbusNow);
        QCOMPARE(child<QWidget>(window.get(), "HB6ModbusGroupBox")->isHidden(), !modbusNow);
        QCOMPARE(child<QWidget>(window.get(), "HB6DevicesGroupBox")->isHidden(), !modbusNow);
    };
    check(lte, modbus);

    // The other choice, made on the page, shows at once and is stored.
    auto* technologies = child<QComboBox>(window.get(), "HB5WirelessTechnology");
    // Picks the opposite of each stored choice: technology 1 for 2 and back, interface 0 for 1 and
    // back.
    technologies->setCurrentIndex(technologies->findData(lte ? 1 : 2));
    auto* interfaces = child<QComboBox>(window.get(), "HB6_1Wire_Modbus_Box");
    interfaces->setCurrentIndex(interfaces->findData(modbus ? 0 : 1));
    check(!lte, !modbus);
    // Both changes reach storage without calling fill.
    QCOMPARE(int(StoredValue::number<uint8_t>(windowValues(*window), 64)), lte ? 1 : 2);
    QCOMPARE(int(StoredValue::number<uint8_t>(windowValues(*window), 90)), modbus ? 0 : 1);
}

void ModbusPageTest::modbusGroupNeedsFirmware_data()
{
    QTest::addColumn<QByteArray>("firmware");
    QTest::addColumn<bool>("enabled");

    // With no firmware reported, or major version 0, both PK28 groups stay disabled; 1.0 enables
    // them.
    QTest::newRow("none reported") << QByteArray() << false;
    QTest::newRow("major 0") << QByteArray("fw 0.9") << false;
    QTest::newRow("major 1") << QByteArray("fw 1.0") << true;
}

void ModbusPageTest::modbusGroupNeedsFirmware()
{
    QFETCH(QByteArray, firmware);
    QFETCH(bool, enabled);

    chooseModel(3);
    if (!firmware.isEmpty())
        setFirmware(firmware);
    QCOMPARE(child<QWidget>(window.get(), "PK28ModbusGroupBox")->isEnabled(), enabled);
    QCOMPARE(child<QWidget>(window.get(), "PK28_DevicesGroupBox")->isEnabled(), enabled);
}

void ModbusPageTest::answersShown()
{
    chooseModel(3);
    // Request 1 asks for 12 coils with function 1, and request 2 for two registers with function
    // 3.
    store(113, QByteArray::fromHex("010C000000"
                                   "0302000000"
                                   "0000000000"
                                   "0000000000"
                                   "0000000000"
                                   "0000000000"));
    QByteArray answers;
    // Answer bytes run A0, A1, ... AF, A0, ... so each shown value reveals its offset.
    for (int i = 0; i < 40; ++i)
        answers.append(char(0xA0 + i % 16));
    store(1091, answers);
    fill();
    // Before the firmware is known nothing is shown.
    window->UpdateStateWidgets();
    QCOMPARE(child<QLineEdit>(request(window.get(), 1), "dataEdit")->text(), QString());

    setFirmware("fw 2.1");
    // Answers are laid end to end: 12 coils round up to 2 bytes (A0 A1), then 2 registers take 4
    // bytes (A2 to A5). Request 3 has no function and shows nothing.
    QCOMPARE(child<QLineEdit>(request(window.get(), 1), "dataEdit")->text(),
             QStringLiteral("0xA0A1"));
    QCOMPARE(child<QLineEdit>(request(window.get(), 2), "dataEdit")->text(),
             QStringLiteral("0xA2A3A4A5"));
    QCOMPARE(child<QLineEdit>(request(window.get(), 3), "dataEdit")->text(), QString());
}

void ModbusPageTest::answersNeverPastTheirEnd()
{
    chooseModel(3);
    // 19 + 2 registers ask for 42 bytes; 1091 holds 40.
    store(113, QByteArray::fromHex("0313000000"
                                   "0302000000"
                                   "0301000000"
                                   "0000000000"
                                   "0000000000"
                                   "0000000000"));
    store(1091, QByteArray(40, char(0x11)));
    fill();
    setFirmware("fw 2.1");
    // Request 2 starts at byte 38, so only its 2 bytes that fall inside the 40 are shown; request
    // 3, starting at 42, shows nothing.
    QCOMPARE(child<QLineEdit>(request(window.get(), 2), "dataEdit")->text(),
             QStringLiteral("0x1111"));
    QCOMPARE(child<QLineEdit>(request(window.get(), 3), "dataEdit")->text(), QString());
}

void ModbusPageTest::pollValuesShown()
{
    // Ten 2-byte poll values, each shown with its bytes swapped: CD AB appears as 0xABCD, and
    // entry 10's 00 01 as 0x0100.
    QByteArray values(20, '\0');
    values[0] = char(0xCD);
    values[1] = char(0xAB);
    values[19] = 0x01;
    store(1054, values);
    // No model choice or fill is needed: UpdateStateWidgets alone shows the read values.
    window->UpdateStateWidgets();
    QCOMPARE(child<QLineEdit>(pollEntry(window.get(), 1), "dataEdit")->text(),
             QStringLiteral("0xABCD"));
    QCOMPARE(child<QLineEdit>(pollEntry(window.get(), 2), "dataEdit")->text(),
             QStringLiteral("0x0000"));
    QCOMPARE(child<QLineEdit>(pollEntry(window.get(), 10), "dataEdit")->text(),
             QStringLiteral("0x0100"));
}

void ModbusPageTest::entryWidgetsTranslated()
{
    // Only request 1 gets function 3, which puts its function box at index 3 before and after the
    // language change.
    store(113, QByteArray::fromHex("03").leftJustified(30, '\0'));
    fill();
    QWidget* first = request(window.get(), 1);
    auto* functions = child<QComboBox>(first, "functionBox");
    QCOMPARE(functions->currentIndex(), 3);
    // Texts taken before switching, compared afterwards to prove they really changed.
    const QString russian = functions->itemText(0);
    const QString label = child<QLabel>(first, "functionLabel")->text();
    child<QComboBox>(window.get(), "AppLanguage")->setCurrentText("English");
    // The widgets hear of the new language through a posted event.
    QTRY_COMPARE(functions->itemText(0), QStringLiteral("None"));
    QCOMPARE(child<QLabel>(first, "functionLabel")->text(), QStringLiteral("Function:"));
    QCOMPARE(child<QLabel>(pollEntry(window.get(), 1), "dataLabel")->text(),
             QStringLiteral("Readed data:"));
    // Retranslating keeps the selection.
    QCOMPARE(functions->currentIndex(), 3);
    QVERIFY(russian != QStringLiteral("None"));
    QVERIFY(label != QStringLiteral("Function:"));
}
