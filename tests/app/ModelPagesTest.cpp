#include "tests/app/ModelPagesTest.h"

#include "link/core/DeviceExchanger.h"
#include "link/core/PacketFormat.h"
#include "params/core/ParameterIds.h"
#include "params/core/StoredParameter.h"
#include "tests/app/ConnectedWindow.h"
#include "tests/app/WindowValues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace {

constexpr int WaitMs = 20000;

template <typename T> T* widget(const MainWindow& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (found == nullptr)
        qFatal("no %s in the main window", qPrintable(name));
    return found;
}

void click(const MainWindow& window, const char* button)
{
    widget<QAbstractButton>(window, QLatin1String(button))->click();
}

// What the user was told last: a read-back report's text or a message.
QString lastWords(const RecordingNotifier& notifier)
{
    if (!notifier.tables.isEmpty() && notifier.tables.last().headers.size() == 4)
        return notifier.tables.last().text;
    return notifier.messages.isEmpty() ? QString() : notifier.messages.last().text;
}

// What asked the device for its settings or wrote them: reads of setting ids
// (1 to 143) and settings blocks.
int settingsRequests(DevsimProcess& sim)
{
    int requests = sim.received(PacketFormat::SettingsBlock).size();
    for (const DevsimProcess::Trace& read : sim.received(PacketFormat::ReadParameterRequest)) {
        const int id = read.line.section(QLatin1Char(' '), 2, 2).toInt();
        requests += id >= 1 && id <= 143 ? 1 : 0;
    }
    return requests;
}

} // namespace

void ModelPagesTest::modelWithoutChooserEntry_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("pageButton"); // empty: the model has no page
    QTest::addColumn<int>("page");           // its index in the page area
    QTest::addColumn<QString>("stateLabel"); // filled by the first state read
    QTest::addColumn<QString>("said");       // the last words after " Apply settings"

    QTest::newRow("DLX-1 read, edited, written and read back")
        << 30 << "DLX1_Button" << 20 << "DlxInputVoltageLabel"
        << "every value was read back as written";
    QTest::newRow("a model without settings is refused") << 20 << "" << -1 << ""
                                                         << "is not supported by this version";
}

void ModelPagesTest::modelWithoutChooserEntry()
{
    QFETCH(int, model);
    QFETCH(QString, pageButton);
    QFETCH(int, page);
    QFETCH(QString, stateLabel);
    QFETCH(QString, said);

    ConnectedWindow fixture({"--model", QString::number(model)});
    const MainWindow& window = *fixture.window;
    QSignalSpy stateLoaded(fixture.link, &DeviceExchanger::StateLoaded);
    QVERIFY(fixture.connectDevice());
    // A language change renames the chooser's models and changes none.
    widget<QComboBox>(window, "AppLanguage")->setCurrentText(QString::fromUtf8("Русский"));
    widget<QComboBox>(window, "AppLanguage")->setCurrentText("English");
    QCOMPARE(int(windowValues(window).currentDeviceType), model);
    QCOMPARE(widget<QComboBox>(window, "DeviceModel")->currentIndex(), -1);
    if (!stateLabel.isEmpty()) { // a model without state values has nothing to show
        QVERIFY(stateLoaded.count() > 0 || stateLoaded.wait(WaitMs));
        QVERIFY(!widget<QLabel>(window, stateLabel)->text().isEmpty());
        QVERIFY(!widget<QLabel>(window, "DevModel")->text().isEmpty());
    }
    // The model's page button, and no other, is offered and opens its page.
    for (const char* other : {"PK20Btn", "TK50Btn", "DW10Btn", "MultisensorButton"})
        QVERIFY(widget<QAbstractButton>(window, QLatin1String(other))->isHidden());
    if (!pageButton.isEmpty()) {
        auto* button = widget<QAbstractButton>(window, pageButton);
        QVERIFY(!button->isHidden());
        button->click();
        QCOMPARE(widget<QTabWidget>(window, "tabWidget")->currentIndex(), page);
    }

    const int requestsBefore = settingsRequests(fixture.sim);
    fixture.sim.control("set 97 1e"); // the DLX-1 alarm angle: 30 degrees
    QSignalSpy loaded(fixture.link, &DeviceExchanger::SettingsLoaded);
    click(window, "DownloadSettingsBtn");
    if (page < 0) {
        QVERIFY2(lastWords(*fixture.notifier).contains(said),
                 qPrintable(lastWords(*fixture.notifier)));
    } else {
        QVERIFY(loaded.wait(WaitMs));
        auto* angle = widget<QComboBox>(window, "DlxAlarmAngleBox");
        QCOMPARE(angle->currentData().toInt(), 30);
        angle->setCurrentIndex(angle->findData(45));
    }

    fixture.notifier->messages.clear();
    click(window, "ApplySettingsBtn");
    QTRY_VERIFY2_WITH_TIMEOUT(lastWords(*fixture.notifier).contains(said),
                              qPrintable(lastWords(*fixture.notifier)), WaitMs);
    if (page < 0) {
        QCOMPARE(settingsRequests(fixture.sim), requestsBefore);
        QCOMPARE(fixture.sim.storedValue(97), QByteArray("\x1e"));
    } else {
        QCOMPARE(fixture.sim.received(PacketFormat::SettingsBlock).size(), 1);
        QCOMPARE(fixture.sim.storedValue(97), QByteArray("\x2d"));
    }
}

void ModelPagesTest::oldFirmware_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text"); // a label's text or a box's chosen item
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("items"); // of a box; -1 for a label

    const QString update = "Please, update device firmware";
    QTest::newRow("Kivo-DW10 Hall labels, firmware 0")
        << 8 << "fw v0.5"
        << "English"
        << "DW10_Hall1StateLabel" << update << false << -1;
    QTest::newRow("Kivo-DW10 Hall labels, firmware 0, in Russian")
        << 8 << "fw v0.5"
        << QString::fromUtf8("Русский")
        << "DW10_Hall2StateLabel"
        << "Пожалуйста, обновите прошивку устройства" << false << -1;
    QTest::newRow("Kivo-DW10 Hall labels, firmware 1") << 8 << "fw v1.4"
                                                       << "English"
                                                       << "DW10_Hall1StateLabel"
                                                       << "Opened" << true << -1;
    QTest::newRow("TK-50 out-of-range period, firmware 0")
        << 7 << "fw v0.5"
        << "English"
        << "TK50_CollectionPeriodOutOfThresholdBox" << update << false << 1;
    QTest::newRow("TK-60 out-of-range period, firmware 0")
        << 9 << "fw v0.5"
        << "English"
        << "TK60_OutOfRangeCollectionPeriodBox" << update << false << 1;
    QTest::newRow("TK-60 out-of-range period, firmware 2")
        << 9 << "fw v2.9"
        << "English"
        << "TK60_OutOfRangeCollectionPeriodBox" << QString() << true << 7;
}

void ModelPagesTest::oldFirmware()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(QString, language);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(int, items);

    ConnectedWindow fixture({"--model", QString::number(model), "--firmware", firmware});
    const MainWindow& window = *fixture.window;
    widget<QComboBox>(window, "AppLanguage")->setCurrentText(language);
    QVERIFY(fixture.connectDevice());
    QTRY_COMPARE_WITH_TIMEOUT(widget<QLabel>(window, "DeviceFirmware")->text(), firmware, WaitMs);
    // Fields stay locked until this device's settings are read.
    QVERIFY(fixture.readSettings());

    auto* shown = widget<QWidget>(window, field);
    QCOMPARE(shown->isEnabled(), enabled);
    if (auto* label = qobject_cast<QLabel*>(shown)) {
        QCOMPARE(items, -1);
        QCOMPARE(label->text(), text);
        return;
    }
    auto* box = qobject_cast<QComboBox*>(shown);
    QVERIFY(box != nullptr);
    QCOMPARE(box->count(), items);
    if (!text.isEmpty())
        QCOMPARE(box->currentText(), text);
}

void ModelPagesTest::planListFollowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("plans"); // the list's texts, in order

    QTest::newRow("to Russian") << QString::fromUtf8("Русский")
                                << "RU868|EU868|KZ865|Свой";
    QTest::newRow("back to English") << "English"
                                     << "RU868|EU868|KZ865|Custom";
}

// The simulator offers the plans of mask 0x0407; the user picks the custom plan.
void ModelPagesTest::planListFollowsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, plans);

    ConnectedWindow fixture;
    const MainWindow& window = *fixture.window;
    QVERIFY(fixture.connectDevice());
    QVERIFY(fixture.readSettings());
    auto* list = widget<QComboBox>(window, "FreqPlan");
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 4, WaitMs);
    constexpr int CustomPlan = 3;
    list->setCurrentIndex(list->findData(CustomPlan));

    auto* languages = widget<QComboBox>(window, "AppLanguage");
    if (language == QLatin1String("English"))
        languages->setCurrentText(QString::fromUtf8("Русский"));
    languages->setCurrentText(language);

    QStringList texts;
    for (int index = 0; index < list->count(); ++index)
        texts.append(list->itemText(index));
    QCOMPARE(texts.join('|'), plans);
    QCOMPARE(list->currentData().toInt(), CustomPlan);
    QCOMPARE(StoredParameter::bytes(windowValues(window), ParamId::FrequencyPlan),
             QByteArray(1, char(CustomPlan)));
    QVERIFY(widget<QAbstractButton>(window, "FreqPlanEditBtn")->isEnabled());
}

void ModelPagesTest::meterAddressDigitsOnly_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");

    QTest::newRow("MR-61, letters typed among digits") << "MR61PluggedDeviceAddress_1"
                                                       << "12ab34" << QString() << "1234";
    QTest::newRow("MR-61, letters pasted") << "MR61PluggedDeviceAddress_10"
                                           << "77"
                                           << "12e4"
                                           << "77";
    QTest::newRow("MR-62, digits pasted") << "MR62PluggedDeviceAddress_5"
                                          << "9"
                                          << "0815"
                                          << "90815";
    QTest::newRow("MR-62, a minus sign") << "MR62PluggedDeviceAddress_2"
                                         << "-5" << QString() << "5";
    QTest::newRow("MR-62, no more than a 32-bit address holds")
        << "MR62PluggedDeviceAddress_3"
        << "429496729512" << QString() << "4294967295";
}

void ModelPagesTest::meterAddressDigitsOnly()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);

    const MainWindow window(std::make_shared<RecordingNotifier>());
    auto* address = widget<QLineEdit>(window, field);
    address->clear();
    QTest::keyClicks(address, typed);
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        address->end(false);
        address->paste();
    }
    QCOMPARE(address->text(), kept);
}
