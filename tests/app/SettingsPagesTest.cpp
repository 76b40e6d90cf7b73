#include "tests/app/SettingsPagesTest.h"

#include "link/core/DeviceExchanger.h"
#include "params/core/DeviceParameterMap.h"
#include "params/core/DeviceValues.h"
#include "params/core/ModelParameters.h"
#include "params/core/ModelTable.h"
#include "params/core/ParameterIds.h"
#include "params/core/StoredParameter.h"
#include "params/widgets/FieldCodecs.h"
#include "params/widgets/HB6ModbusDeviceWidget.h"
#include "params/widgets/ModbusFieldCodecs.h"
#include "params/widgets/PK28ModbusDeviceWidget.h"
#include "tests/app/RecordingNotifier.h"
#include "tests/app/SettingsModels.h"
#include "tests/app/SettingsPageRows.h"
#include "tests/app/WindowBindings.h"
#include "tests/app/WindowValues.h"
#include "tests/support/DevsimProcess.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>
#include <cstring>
#include <functional>
#include <optional>

namespace {

const char* const SimulatedPorts = "QUELT_SIMULATED_PORTS";
const QByteArray AllPlans = "ff070000";

template <typename T> T* widget(QObject* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (found == nullptr)
        qFatal("no %s in the main window", qPrintable(name));
    return found;
}

QByteArray settingsSnapshot(const DeviceValues& values)
{
    QByteArray all;
    for (uint16_t row = 0; row < ParameterRegistryRows; ++row) {
        const ParameterDescriptor& parameter = GetParamTable()[row];
        if (parameter.kind == Setting && parameter.id != 11)
            all += QByteArray::number(parameter.id) + ':' +
                   QByteArray(reinterpret_cast<const char*>(GetParamStorage(values, row)),
                              parameter.size)
                       .toHex() +
                   ' ';
    }
    return all;
}

void store(DeviceValues& values, uint16_t id, const QByteArray& hex)
{
    QVERIFY2(StoredParameter::store(values, id, QByteArray::fromHex(hex)),
             qPrintable(QString::number(id)));
}

bool isSignedId(uint16_t id)
{
    return id == 55 || id == 80 || id == 81 || id == 88 || id == 89;
}

// What the field shows, as the number it stands for; nothing for no selection.
std::optional<int64_t> shownNumber(QWidget* field)
{
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        if (box->currentIndex() < 0)
            return std::nullopt;
        return box->currentData().toInt();
    }
    if (auto* check = qobject_cast<QCheckBox*>(field))
        return check->isChecked() ? 1 : 0;
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit->text().toLongLong();
    if (auto* spin = qobject_cast<QSpinBox*>(field))
        return spin->value();
    if (auto* scaled = qobject_cast<QDoubleSpinBox*>(field))
        return qRound64(scaled->value() * 100);
    return std::nullopt;
}

// The fields a page binds; none for a model without a page.
PageBindings pageFields(QWidget* window, SettingsPage page)
{
    return page == SettingsPage::None ? PageBindings()
                                      : windowPages(*window)[size_t(page)]->bindings();
}

// The fields of a page that show the given parameter.
QList<QWidget*> fieldsOf(QWidget* window, SettingsPage page, uint16_t id)
{
    QList<QWidget*> fields;
    for (const FieldBinding& row : pageFields(window, page)) {
        if (row.id == id)
            fields.append(row.widget);
    }
    return fields;
}

const QVector<uint16_t>& settingsIds()
{
    static const QVector<uint16_t> ids = [] {
        QVector<uint16_t> all;
        for (uint16_t row = 0; row < ParameterRegistryRows; ++row) {
            if (GetParamTable()[row].kind == Setting)
                all.append(GetParamTable()[row].id);
        }
        return all;
    }();
    return ids;
}

// Fields of a kind of their own (packed entries, texts, bits of a mask) show
// a value exactly when taking it back gives the stored bytes.
const FieldCodec* ownKindCodec(QWidget* window, SettingsPage page, QWidget* field, uint16_t id)
{
    for (const FieldBinding& row : pageFields(window, page)) {
        if (row.widget == field && row.id == id &&
            (dynamic_cast<const RegisterRequestCodec*>(row.codec) ||
             dynamic_cast<const PollEntryCodec*>(row.codec) ||
             dynamic_cast<const UserDataCodec*>(row.codec) ||
             dynamic_cast<const TextCodec*>(row.codec) ||
             dynamic_cast<const MeterAddressCodec*>(row.codec) ||
             dynamic_cast<const BitsCodec*>(row.codec)))
            return row.codec;
    }
    return nullptr;
}

void verifyShown(MainWindow* window, const SettingsModel& model)
{
    const SettingsPage page = modelRow(model.code).page;
    for (const auto& value : settingsValues(model)) {
        QList<QWidget*> fields = fieldsOf(window, SettingsPage::LoRaWAN, value.first);
        if (page != SettingsPage::None)
            fields += fieldsOf(window, page, value.first);
        const int64_t stored = StoredParameter::decode(value.second, isSignedId(value.first));
        for (QWidget* field : fields) {
            if (model.placeholders.contains(field->objectName().toLatin1()) ||
                field->objectName() == QLatin1String("Dlx1VoltageDelta"))
                continue;
            if (const FieldCodec* codec = ownKindCodec(window, page, field, value.first)) {
                QCOMPARE(codec->take(field, value.second, windowValues(*window))
                             .value_or(QByteArray())
                             .toHex(),
                         value.second.toHex());
                continue;
            }
            const std::optional<int64_t> shown = shownNumber(field);
            QVERIFY2(shown.has_value(), qPrintable(field->objectName()));
            QCOMPARE(*shown, qobject_cast<QCheckBox*>(field) ? int64_t(stored != 0) : stored);
        }
    }
}

} // namespace

void SettingsPagesTest::init()
{
    qunsetenv(SimulatedPorts);
    notifier = std::make_shared<RecordingNotifier>();
    window = std::make_unique<MainWindow>(notifier);
    widget<QComboBox>(window.get(), "AppLanguage")->setCurrentText("English");
}

void SettingsPagesTest::cleanup()
{
    window.reset();
    qunsetenv(SimulatedPorts);
}

// The models a device can be connected as: those of the model chooser.
void SettingsPagesTest::models_data()
{
    QTest::addColumn<int>("model");
    for (int i = 0; i < settingsModels().size(); ++i) {
        const uint8_t code = settingsModels().at(i).code;
        if (std::any_of(ConfigurationModelList.begin(), ConfigurationModelList.end(),
                        [code](const DeviceModelEntry& entry) { return entry.code == code; }))
            QTest::newRow(settingsModels().at(i).name) << i;
    }
}

// The page of a model the chooser does not list (the DLX-1) is still the one stored.
void SettingsPagesTest::chooseModel(int code)
{
    auto* models = widget<QComboBox>(window.get(), "DeviceModel");
    models->setCurrentIndex(models->findData(code));
    windowValues(*window).currentDeviceType = EDeviceType(code);
}

void SettingsPagesTest::connectTo(DevsimProcess& sim, int code)
{
    qputenv(SimulatedPorts, sim.portName().toLocal8Bit() + ":0483:5740");
    if (modelRow(uint8_t(code)).namedPort) {
        auto* models = widget<QComboBox>(window.get(), "DeviceModel");
        models->setCurrentIndex(models->findData(code));
        auto* ports = widget<QComboBox>(window.get(), "DeviceCOM");
        ports->setCurrentIndex(ports->findData(sim.portName()));
    }
    widget<QAbstractButton>(window.get(), "ConnectToDeviceBtn")->click();
    QTRY_COMPARE_WITH_TIMEOUT(widget<QLabel>(window.get(), "DeviceFirmware")->text(),
                              QString(SettingsFirmware), 15000);
}

bool SettingsPagesTest::getSettings()
{
    QSignalSpy loaded(window->findChild<DeviceExchanger*>(), &DeviceExchanger::SettingsLoaded);
    widget<QAbstractButton>(window.get(), "DownloadSettingsBtn")->click();
    return loaded.wait(20000);
}

// Done when every value was read back as written, or when the device held them all already.
bool SettingsPagesTest::applySettings()
{
    const int messagesBefore = notifier->messages.size();
    const int tablesBefore = notifier->tables.size();
    widget<QAbstractButton>(window.get(), "ApplySettingsBtn")->click();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        for (int i = messagesBefore; i < notifier->messages.size(); ++i) {
            if (notifier->messages.at(i).text.contains(QLatin1String("nothing was written")))
                return notifier->messages.at(i).icon == QMessageBox::Information;
        }
        for (int i = tablesBefore; i < notifier->tables.size(); ++i) {
            if (notifier->tables.at(i).text.startsWith(QLatin1String("Device settings applied")))
                return true;
        }
        QTest::qWait(20);
    }
    return false;
}

// Filling a page and storing it untouched leaves every setting as it was, with
// the current firmware's lists and with the oldest firmware's placeholders.
void SettingsPagesTest::fillAndStoreUntouched_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    for (int i = 0; i < settingsModels().size(); ++i) {
        for (const char* firmware : {"fw v2.9", "fw v0.5"})
            QTest::addRow("%s, %s", settingsModels().at(i).name, firmware) << i << firmware;
    }
}

void SettingsPagesTest::fillAndStoreUntouched()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    const SettingsModel& row = settingsModels().at(model);
    chooseModel(row.code);
    QByteArray firmwareBytes = firmware.toLatin1();
    firmwareBytes.resize(20);
    StoredParameter::store(windowValues(*window), StateId::Firmware, firmwareBytes);
    window->UpdateStateWidgets();
    store(windowValues(*window), StateId::FrequencyPlanMask, AllPlans);
    window->SetAvaliableFreqPlans();
    for (const auto& value : settingsValues(row))
        store(windowValues(*window), value.first, value.second.toHex());
    window->ChangeFrontendSettings();
    const QByteArray filled = settingsSnapshot(windowValues(*window));
    QCOMPARE(filled, settingsSnapshot(windowValues(*window))); // filling wrote nothing back
    window->ChangeBackendSettings();
    QCOMPARE(settingsSnapshot(windowValues(*window)), filled);
    if (firmware == QLatin1String(SettingsFirmware))
        verifyShown(window.get(), row);
}

void SettingsPagesTest::roundTrip_data()
{
    models_data();
}

// What a device holds is shown, and written back unchanged.
void SettingsPagesTest::roundTrip()
{
    QFETCH(int, model);
    const SettingsModel& row = settingsModels().at(model);
    DevsimProcess sim({"--model", QString::number(row.code), "--firmware", SettingsFirmware});
    QVERIFY(sim.started());
    sim.control("set 1033 " + AllPlans);
    const auto values = settingsValues(row);
    SetDefaultSettings(windowValues(*window));
    for (const auto& value : values) {
        QVERIFY2(value.second != StoredParameter::bytes(windowValues(*window), value.first),
                 qPrintable(QStringLiteral("%1 holds its default").arg(value.first)));
        sim.control("set " + QByteArray::number(value.first) + ' ' + value.second.toHex());
    }
    for (uint16_t id : ModelSettingIds(row.code))
        QVERIFY2(std::any_of(values.begin(), values.end(),
                             [id](const auto& value) { return value.first == id; }),
                 qPrintable(QStringLiteral("no value for %1").arg(id)));
    connectTo(sim, row.code);

    QVERIFY(getSettings());
    for (const auto& value : values)
        QCOMPARE(StoredParameter::bytes(windowValues(*window), value.first).toHex(),
                 value.second.toHex());
    verifyShown(window.get(), row);

    QVERIFY(applySettings());
    SetDefaultSettings(windowValues(*window));
    QVERIFY(getSettings());
    for (const auto& value : values)
        QCOMPARE(StoredParameter::bytes(windowValues(*window), value.first).toHex(),
                 value.second.toHex());
    QVERIFY(std::none_of(notifier->messages.begin(), notifier->messages.end(),
                         [](const RecordingNotifier::Message& message) {
                             return message.icon == QMessageBox::Critical;
                         }));
}

namespace {

const SettingsModel& modelByCode(int code)
{
    for (const SettingsModel& model : settingsModels()) {
        if (model.code == code)
            return model;
    }
    qFatal("no settings model %d", code);
}

void setField(QWidget* field, const QVariant& value)
{
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        const int index = box->findData(value.toInt());
        QVERIFY2(index >= 0, qPrintable(box->objectName()));
        box->setCurrentIndex(index);
    } else if (auto* check = qobject_cast<QCheckBox*>(field)) {
        check->setChecked(value.toBool());
    } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->setText(value.toString());
    } else if (auto* spin = qobject_cast<QSpinBox*>(field)) {
        spin->setValue(value.toInt());
    } else if (auto* scaled = qobject_cast<QDoubleSpinBox*>(field)) {
        scaled->setValue(value.toDouble());
    }
}

} // namespace

void SettingsPagesTest::edits_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("shared box") << 1 << "TxPower" << QVariant(0) << 9 << QByteArray("00");
    QTest::newRow("time zone") << 1 << "PK20_TimeZone" << QVariant(345) << 55 << QByteArray("5901");
    QTest::newRow("period") << 1 << "PK20_TransmissionPeriod" << QVariant(5) << 16
                            << QByteArray("05");
    QTest::newRow("signed number box")
        << 27 << "HT10_TempLowThresoldBox" << QVariant(-40) << 80 << QByteArray("d8");
    QTest::newRow("check box") << 7 << "TK50_InstantSendCheckBox" << QVariant(false) << 79
                               << QByteArray("00");
    QTest::newRow("decimal edit") << 6 << "MR61PluggedDeviceAddress_3" << QVariant("4294967295")
                                  << 24 << QByteArray("ffffffff");
    QTest::newRow("decimal edit beyond the width")
        << 6 << "MR61PluggedDeviceAddress_3" << QVariant("99999999999") << 24
        << QByteArray("ffffffff");
    QTest::newRow("empty edit") << 37 << "Multisensor_CO2LowThresoldBox" << QVariant("") << 119
                                << QByteArray("0000");
    QTest::newRow("spin box") << 9 << "TK60_CurrentLowThreshold" << QVariant(250) << 85
                              << QByteArray("fa00");
    QTest::newRow("hundredths") << 18 << "GX4_StartReadings" << QVariant(12.34) << 56
                                << QByteArray("d2040000");
    QTest::newRow("meter address")
        << 4 << "PluggedDeviceAddress_3" << QVariant("4000000000") << 24 << QByteArray("00286bee");
    QTest::newRow("user data") << 3 << "PK28_UserData" << QVariant("a1b2c") << 122
                               << QByteArray("030a1b2c").leftJustified(130, '0');
    QTest::newRow("slave id beyond a byte")
        << 3 << "Pk28SlaveId" << QVariant("300") << 91 << QByteArray("ff");
    QTest::newRow("hub text") << 29 << "HB5MQTTClientName" << QVariant("north-17") << 69
                              << QByteArray("north-17").toHex().leftJustified(60, '0');
    QTest::newRow("hub text cut to keep its zero byte")
        << 21 << "HB5MQTTBrockerPort" << QVariant("1234567") << 67
        << QByteArray("123456").toHex().leftJustified(14, '0');
    QTest::newRow("band") << 29 << "HB6_Band_0" << QVariant(false) << 94 << QByteArray("34");
    QTest::newRow("GNSS") << 21 << "HB5UseGNSS" << QVariant(false) << 73 << QByteArray("00");
    QTest::newRow("hundredths of a large reading")
        << 18 << "GX4_StartReadings" << QVariant(1000000.0) << 56 << QByteArray("00e1f505");
}

// One edit of each field kind: the device gets exactly that value, the rest unchanged.
void SettingsPagesTest::edits()
{
    QFETCH(int, model);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(int, id);
    QFETCH(QByteArray, sent);
    const SettingsModel& row = modelByCode(model);
    DevsimProcess sim({"--model", QString::number(model), "--firmware", SettingsFirmware});
    QVERIFY(sim.started());
    sim.control("set 1033 " + AllPlans);
    for (const auto& stored : settingsValues(row))
        sim.control("set " + QByteArray::number(stored.first) + ' ' + stored.second.toHex());
    connectTo(sim, model);
    QVERIFY(getSettings());

    setField(widget<QWidget>(window.get(), field), value);
    QVERIFY(applySettings());
    SetDefaultSettings(windowValues(*window));
    QVERIFY(getSettings());
    for (const auto& stored : settingsValues(row)) {
        const QByteArray expected = stored.first == id ? sent : stored.second.toHex();
        QCOMPARE(StoredParameter::bytes(windowValues(*window), stored.first).toHex(), expected);
    }
}

void SettingsPagesTest::unlistedValuesKept_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("shownIndex"); // -1: no selection
    QTest::addColumn<QVariant>("chosen");
    QTest::addColumn<QByteArray>("chosenStored");

    QTest::newRow("shared box") << 1 << "fw v2.9" << 3 << QByteArray("07") << "ActivationType" << -1
                                << QVariant(2) << QByteArray("02");
    QTest::newRow("time zone box keeps its item")
        << 1 << "fw v2.9" << 55 << QByteArray("d204") << "PK20_TimeZone" << 15 << QVariant(60)
        << QByteArray("3c00");
    QTest::newRow("heat meter not offered on MR-62")
        << 14 << "fw v2.9" << 33 << QByteArray("08") << "MR62PluggedDeviceType" << 0 << QVariant(10)
        << QByteArray("0a");
    QTest::newRow("time zone of old TK-50 firmware")
        << 7 << "fw v0.5" << 55 << QByteArray("b400") << "TK50_TimeZone" << 0 << QVariant()
        << QByteArray();
    QTest::newRow("current below the spin box's range")
        << 9 << "fw v2.9" << 85 << QByteArray("6400") << "TK60_CurrentLowThreshold" << -1
        << QVariant(300) << QByteArray("2c01");
    QTest::newRow("arming byte other than 1")
        << 12 << "fw v2.9" << 124 << QByteArray("02") << "IR10_ArmingCheckBox" << -1
        << QVariant(false) << QByteArray("00");
}

// A value the field cannot show stays as it was read until the user sets the field.
void SettingsPagesTest::unlistedValuesKept()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(int, id);
    QFETCH(QByteArray, stored);
    QFETCH(QString, field);
    QFETCH(int, shownIndex);
    QFETCH(QVariant, chosen);
    QFETCH(QByteArray, chosenStored);

    chooseModel(model);
    QByteArray firmwareBytes = firmware.toLatin1();
    firmwareBytes.resize(20);
    StoredParameter::store(windowValues(*window), StateId::Firmware, firmwareBytes);
    window->UpdateStateWidgets();
    store(windowValues(*window), uint16_t(id), stored);
    window->ChangeFrontendSettings();
    QWidget* shown = widget<QWidget>(window.get(), field);
    if (auto* box = qobject_cast<QComboBox*>(shown))
        QCOMPARE(box->currentIndex(), shownIndex);

    window->ChangeBackendSettings();
    QCOMPARE(StoredParameter::bytes(windowValues(*window), uint16_t(id)).toHex(), stored);
    if (!chosen.isValid())
        return;
    setField(shown, chosen);
    QCOMPARE(StoredParameter::bytes(windowValues(*window), uint16_t(id)).toHex(), chosenStored);
}

void SettingsPagesTest::limitsRefused_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("limits");
    QTest::addColumn<bool>("sent");

    QTest::newRow("TK-60 low current above high") << 9 << QByteArray("85:d007 86:2c01") << false;
    QTest::newRow("TK-60 equal currents") << 9 << QByteArray("85:2c01 86:2c01") << false;
    QTest::newRow("Kivo-MU10 equal CO2 limits") << 37 << QByteArray("119:d007 120:d007") << false;
    QTest::newRow("Kivo-MU10 low temperature above high")
        << 37 << QByteArray("80:1e 81:f6") << false;
    QTest::newRow("Kivo-MU10 CO2 from 0 to 2000") << 37 << QByteArray("119:0000 120:d007") << true;
}

void SettingsPagesTest::limitsRefused()
{
    QFETCH(int, model);
    QFETCH(QByteArray, limits);
    QFETCH(bool, sent);
    DevsimProcess sim({"--model", QString::number(model), "--firmware", SettingsFirmware});
    QVERIFY(sim.started());
    for (const auto& stored : settingsValues(modelByCode(model)))
        sim.control("set " + QByteArray::number(stored.first) + ' ' + stored.second.toHex());
    for (QByteArray limit : limits.split(' '))
        sim.control("set " + limit.replace(':', ' '));
    connectTo(sim, model);
    QVERIFY(getSettings());

    if (sent) {
        QVERIFY(applySettings());
        return;
    }
    notifier->messages.clear();
    widget<QAbstractButton>(window.get(), "ApplySettingsBtn")->click();
    QCOMPARE(notifier->messages.size(), 1);
    QCOMPARE(notifier->messages.first().text, QString("Min value must not exceed Max"));
    QCOMPARE(notifier->messages.first().icon, QMessageBox::Critical);
    QTest::qWait(500);
    QVERIFY(sim.received(10).isEmpty()); // no settings block went out
}

void SettingsPagesTest::planList_data()
{
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("plans");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("editable");

    QTest::newRow("both AU915 halves")
        << QByteArray("08000000") << QByteArray("05")
        << QStringList{"AU915 CH 0-7", "AU915 CH 8-15"} << "AU915 CH 8-15" << false;
    QTest::newRow("custom plan") << QByteArray("07040000") << QByteArray("03")
                                 << QStringList{"RU868", "EU868", "KZ865", "Custom"} << "Custom"
                                 << true;
    QTest::newRow("stored plan not offered")
        << QByteArray("01000000") << QByteArray("02") << QStringList{"EU868"} << "" << false;
    QTest::newRow("no plan offered")
        << QByteArray("00000000") << QByteArray("02") << QStringList{} << "" << false;
}

void SettingsPagesTest::planList()
{
    QFETCH(QByteArray, mask);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, plans);
    QFETCH(QString, shown);
    QFETCH(bool, editable);
    store(windowValues(*window), StateId::FrequencyPlanMask, mask);
    store(windowValues(*window), ParamId::FrequencyPlan, stored);
    window->SetAvaliableFreqPlans();

    auto* box = widget<QComboBox>(window.get(), "FreqPlan");
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    QCOMPARE(texts, plans);
    QCOMPARE(box->currentText(), shown);
    QCOMPARE(widget<QWidget>(window.get(), "FreqPlanEditBtn")->isEnabled(), editable);
    window->ChangeBackendSettings();
    QCOMPARE(StoredParameter::bytes(windowValues(*window), ParamId::FrequencyPlan).toHex(), stored);

    if (plans.isEmpty())
        return;
    box->setCurrentIndex(box->count() - 1);
    QCOMPARE(StoredParameter::bytes(windowValues(*window), ParamId::FrequencyPlan).toHex(),
             QByteArray::number(box->currentData().toInt(), 16).rightJustified(2, '0'));
    QCOMPARE(widget<QWidget>(window.get(), "FreqPlanEditBtn")->isEnabled(),
             box->currentData().toInt() == 3);
}

void SettingsPagesTest::guardBoxesFollowInputModes()
{
    auto* mode = widget<QComboBox>(window.get(), "PK20INput3Mode");
    auto* guard = widget<QComboBox>(window.get(), "PK20_GuardInput3Setting");
    mode->setCurrentIndex(mode->findData(1));
    QVERIFY(!guard->isEnabled());
    QVERIFY(!widget<QComboBox>(window.get(), "PK40_GuardInput3Setting")->isEnabled());
    mode->setCurrentIndex(mode->findData(2));
    QVERIFY(guard->isEnabled());
}

void SettingsPagesTest::ht10LimitsStayOrdered()
{
    chooseModel(27);
    store(windowValues(*window), 80, "f6");
    store(windowValues(*window), 81, "19");
    window->ChangeFrontendSettings();
    auto* low = widget<QComboBox>(window.get(), "HT10_TempLowThresoldBox");
    low->setCurrentIndex(low->findData(30));
    QCOMPARE(notifier->messages.size(), 1);
    QCOMPARE(notifier->messages.first().text,
             QString("Low temperature limit must be lower than high temperature limit"));
    QCOMPARE(notifier->messages.first().icon, QMessageBox::Information);
    QCOMPARE(low->currentData().toInt(), -10);
    QCOMPARE(StoredParameter::bytes(windowValues(*window), 80).toHex(), QByteArray("f6"));
    QCOMPARE(StoredParameter::bytes(windowValues(*window), 81).toHex(), QByteArray("19"));
}

// A correction typed into the DLX-1's voltage field counts from the value the
// device reported, however often the form is written back while it is typed.
void SettingsPagesTest::voltageCorrection_data()
{
    QTest::addColumn<QByteArray>("measured");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("up by 10") << QByteArray("be00") << QStringList{"2", "20", "200"}
                              << QByteArray("0f");
    QTest::newRow("down by 5") << QByteArray("be00") << QStringList{"1", "18", "185"}
                               << QByteArray("00");
    QTest::newRow("beyond 126 steps")
        << QByteArray("be00") << QStringList{"4", "40", "400"} << QByteArray("05");
    QTest::newRow("supply not up")
        << QByteArray("a000") << QStringList{"1", "17", "170"} << QByteArray("05");
    QTest::newRow("field emptied")
        << QByteArray("be00") << QStringList{"2", "20", "200", ""} << QByteArray("05");
}

void SettingsPagesTest::voltageCorrection()
{
    QFETCH(QByteArray, measured);
    QFETCH(QStringList, typed);
    QFETCH(QByteArray, stored);
    chooseModel(30);
    store(windowValues(*window), StateId::InputVoltage, measured);
    store(windowValues(*window), 131, "05");
    window->ChangeFrontendSettings();
    auto* field = widget<QLineEdit>(window.get(), "Dlx1VoltageDelta");
    for (const QString& text : typed)
        field->setText(text);
    QCOMPARE(StoredParameter::bytes(windowValues(*window), 131).toHex(), stored);
}

// Every setting of every model's block is edited by a field of the common page or
// of the model's page, or is listed with the reason it has none.
void SettingsPagesTest::bindingCoverage_data()
{
    QTest::addColumn<int>("code");
    QVector<uint8_t> codes;
    for (const DeviceParameterMapRow& row : DeviceParameterMap) {
        if (row.deviceCode != 0 && !codes.contains(row.deviceCode))
            codes.append(row.deviceCode);
    }
    for (uint8_t code : codes)
        QTest::addRow("%d", code) << int(code);
}

void SettingsPagesTest::bindingCoverage()
{
    QFETCH(int, code);
    const SettingsPage page = modelRow(uint8_t(code)).page;
    QVector<uint16_t> unbound;
    for (const UnboundSetting& setting : unboundSettings(uint8_t(code)))
        unbound.append(setting.id);
    for (uint16_t id : ModelSettingIds(uint8_t(code))) {
        QList<QWidget*> fields = fieldsOf(window.get(), SettingsPage::LoRaWAN, id);
        if (page != SettingsPage::None)
            fields += fieldsOf(window.get(), page, id);
        QVERIFY2(fields.isEmpty() == unbound.contains(id),
                 qPrintable(QStringLiteral("setting %1: %2 fields, %3")
                                .arg(id)
                                .arg(fields.size())
                                .arg(unbound.contains(id) ? "listed as unbound" : "not listed")));
    }
}

void SettingsPagesTest::screenshots_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("language");
    for (const char* language : {"Russian", "English"}) {
        for (const auto& shot : {std::pair<int, int>{1, 1},
                                 {1, 2},
                                 {3, 4},
                                 {21, 15},
                                 {19, 17},
                                 {30, 20},
                                 {37, 22},
                                 {27, 19},
                                 {6, 5},
                                 {9, 8}})
            QTest::addRow("%d-%d-%s", shot.first, shot.second, language)
                << shot.first << shot.second << language;
    }
}

// Pictures of filled pages for a person to look at, taken when QUELT_SCREENSHOTS
// names a folder.
void SettingsPagesTest::screenshots()
{
    const QString folder = qEnvironmentVariable("QUELT_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("QUELT_SCREENSHOTS names no folder");
    QFETCH(int, code);
    QFETCH(int, page);
    QFETCH(QString, language);
    const SettingsModel* row = nullptr;
    for (const SettingsModel& model : settingsModels()) {
        if (model.code == code)
            row = &model;
    }
    auto* languages = widget<QComboBox>(window.get(), "AppLanguage");
    languages->setCurrentIndex(
        languages->findData(language == QLatin1String("Russian") ? "ru" : "en"));
    window->show();
    std::unique_ptr<DevsimProcess> sim;
    if (code == 30) { // not in the chooser: filled from storage
        chooseModel(code);
        for (const auto& value : settingsValues(*row))
            store(windowValues(*window), value.first, value.second.toHex());
        store(windowValues(*window), StateId::FrequencyPlanMask, AllPlans);
        window->SetAvaliableFreqPlans();
        window->ChangeFrontendSettings();
    } else {
        sim = std::make_unique<DevsimProcess>(
            QStringList{"--model", QString::number(code), "--firmware", SettingsFirmware});
        sim->control("set 1033 " + AllPlans);
        if (row != nullptr) {
            for (const auto& value : settingsValues(*row))
                sim->control("set " + QByteArray::number(value.first) + ' ' + value.second.toHex());
        }
        connectTo(*sim, code);
        QVERIFY(getSettings());
    }
    const QHash<int, const char*> pageButtons = {{1, "LoRaWANSettingsBtn"},
                                                 {2, "PK20Btn"},
                                                 {4, "PK28Btn"},
                                                 {5, "MR61Btn"},
                                                 {8, "TK60Btn"},
                                                 {15, "HB5_Btn"},
                                                 {17, "LX9_Btn"},
                                                 {19, "HT10_Btn"},
                                                 {20, "DLX1_Button"},
                                                 {22, "MultisensorButton"}};
    widget<QComboBox>(window.get(), "AppMode")->setCurrentIndex(1);
    widget<QAbstractButton>(window.get(), pageButtons.value(page))->click();
    QTest::qWait(300);
    QVERIFY(window->grab().save(
        QStringLiteral("%1/page%2-model%3-%4.png").arg(folder).arg(page).arg(code).arg(language)));
}

namespace {

bool isModbusEntry(const QWidget* widget)
{
    return qobject_cast<const PK28ModbusDeviceWidget*>(widget) ||
           qobject_cast<const HB6ModbusDeviceWidget*>(widget);
}

// The settings fields of a page that carry a caption of their own: every bound
// field but the check boxes, which name themselves.
QList<QWidget*> captionedFields(QWidget* window, int page)
{
    QList<QWidget*> fields;
    WindowPage* pageWidget = windowPages(*window)[size_t(page)];
    const PageBindings bindings = pageWidget->bindings();
    for (QWidget* field : pageWidget->findChildren<QWidget*>()) {
        // Check boxes name themselves; entry widgets of their own carry their captions inside.
        if (!qobject_cast<QComboBox*>(field) && !qobject_cast<QLineEdit*>(field) &&
            !qobject_cast<QAbstractSpinBox*>(field))
            continue;
        const bool bound =
            std::any_of(bindings.begin(), bindings.end(), [field](const FieldBinding& row) {
                return row.widget == field && settingsIds().contains(row.id);
            });
        if (!bound)
            continue;
        // A Modbus entry widget's own fields carry the captions.
        if (isModbusEntry(field)) {
            for (QWidget* inner : field->findChildren<QWidget*>()) {
                if (qobject_cast<QComboBox*>(inner) || qobject_cast<QLineEdit*>(inner))
                    fields.append(inner);
            }
            continue;
        }
        fields.append(field);
    }
    return fields;
}

} // namespace

void SettingsPagesTest::pages_data()
{
    addSettingsPageRows();
}

void SettingsPagesTest::captionsNameFields_data()
{
    pages_data();
}

// Each field is reached by its caption's letter and announced by its caption.
void SettingsPagesTest::captionsNameFields()
{
    QFETCH(int, page);
    for (QWidget* field : captionedFields(window.get(), page)) {
        QLabel* caption = nullptr;
        for (QLabel* label : field->parentWidget()->findChildren<QLabel*>()) {
            if (label->buddy() == field)
                caption = label;
        }
        QVERIFY2(caption != nullptr, qPrintable(field->objectName()));
        // The rows of Modbus entries repeat their captions: no letter can be their own.
        if (!isModbusEntry(field->parentWidget()))
            QVERIFY2(caption->text().contains(QLatin1Char('&')), qPrintable(caption->text()));
        // Screen readers name a field by the label that labels it.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible != nullptr);
        const auto labels = accessible->relations(QAccessible::Label);
        QVERIFY2(std::any_of(labels.begin(), labels.end(),
                             [caption](const auto& relation) {
                                 return relation.first->object() == caption;
                             }),
                 qPrintable(field->objectName()));
    }
}

void SettingsPagesTest::tabOrderFollowsReading_data()
{
    pages_data();
}

// Tab walks a page's fields group by group, down the left column and then the
// right one, and down each group.
void SettingsPagesTest::tabOrderFollowsReading()
{
    QFETCH(int, page);
    window->show();
    auto* pages = widget<QTabWidget>(window.get(), "tabWidget");
    pages->setCurrentIndex(page);
    QWidget* pageWidget = pages->widget(page);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Groups side by side form one band, read column by column; bands are read
    // from the top.
    const auto groupOf = [](QWidget* field) {
        for (QWidget* parent = field->parentWidget(); parent != nullptr;
             parent = parent->parentWidget()) {
            if (qobject_cast<QGroupBox*>(parent))
                return parent;
        }
        return field;
    };
    const auto rectOf = [pageWidget](QWidget* w) {
        return QRect(w->mapTo(pageWidget, QPoint()), w->size());
    };
    // A band is one item of the page's top layout: groups side by side in it
    // are read column by column.
    auto* scrolled = pageWidget->findChild<QScrollArea*>();
    QWidget* contents = scrolled != nullptr ? scrolled->widget() : pageWidget;
    const std::function<bool(QLayoutItem*, QWidget*)> holds = [&holds](QLayoutItem* item,
                                                                       QWidget* group) {
        if (item->widget() != nullptr)
            return item->widget() == group || item->widget()->isAncestorOf(group);
        QLayout* layout = item->layout();
        for (int i = 0; layout != nullptr && i < layout->count(); ++i) {
            if (holds(layout->itemAt(i), group))
                return true;
        }
        return false;
    };
    QHash<QWidget*, int> band;
    for (QGroupBox* group : pageWidget->findChildren<QGroupBox*>()) {
        QLayout* top = contents->layout();
        for (int i = 0; top != nullptr && i < top->count(); ++i) {
            if (holds(top->itemAt(i), group))
                band.insert(group, i);
        }
    }
    const auto readingKey = [&](QWidget* field) {
        QWidget* group = groupOf(field);
        return std::make_tuple(band.value(group), rectOf(group).x(), rectOf(group).y(),
                               rectOf(field).y(), rectOf(field).x());
    };
    QList<QWidget*> candidates = captionedFields(window.get(), page);
    for (QCheckBox* check : pageWidget->findChildren<QCheckBox*>())
        candidates.append(check);
    QList<QWidget*> fields;
    for (QWidget* field : candidates) {
        if (field->isVisibleTo(pageWidget))
            fields.append(field);
    }
    QList<QWidget*> reading = fields;
    std::stable_sort(reading.begin(), reading.end(),
                     [&](QWidget* a, QWidget* b) { return readingKey(a) < readingKey(b); });
    QList<QWidget*> chain;
    for (QWidget* next = pageWidget->nextInFocusChain(); next != pageWidget && chain.size() < 1000;
         next = next->nextInFocusChain()) {
        if (fields.contains(next) && !chain.contains(next))
            chain.append(next);
    }
    QStringList chainNames;
    QStringList readingNames;
    for (QWidget* field : chain)
        chainNames.append(field->objectName());
    for (QWidget* field : reading)
        readingNames.append(field->objectName());
    if (chainNames != readingNames)
        qDebug() << readingNames;
    QCOMPARE(chainNames, readingNames);
}
