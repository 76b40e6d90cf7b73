#include "tests/app/PageBindingsTest.h"

#include "params/core/ParameterIds.h"
#include "params/core/StoredParameter.h"
#include "params/core/ValueLists.h"
#include "params/widgets/SettingsBinder.h"
#include "params/widgets/BindingChecks.h"
#include "params/widgets/HB6ModbusDeviceWidget.h"
#include "params/widgets/PK28ModbusDeviceWidget.h"
#include "tests/app/RecordingNotifier.h"
#include "tests/app/SettingsPageRows.h"
#include "tests/app/WindowBindings.h"
#include "tests/app/WindowValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>
#include <QtTest>
#include <algorithm>

namespace {

std::array<const QWidget*, SettingsPageCount> pageWidgets(const MainWindow& window)
{
    std::array<const QWidget*, SettingsPageCount> pages{};
    const auto windowPageList = windowPages(window);
    std::copy(windowPageList.begin(), windowPageList.end(), pages.begin());
    return pages;
}

// Changes what the field shows, as a user could; false for a field that cannot change.
bool edit(QWidget* field)
{
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        if (box->count() == 0)
            box->addItem(QStringLiteral("added"), 1);
        else if (box->count() == 1)
            box->setCurrentIndex(box->currentIndex() == 0 ? -1 : 0);
        else
            box->setCurrentIndex((box->currentIndex() + 1) % box->count());
        return true;
    }
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setText(line->text() == QLatin1String("1") ? QStringLiteral("2")
                                                         : QStringLiteral("1"));
        return true;
    }
    if (auto* check = qobject_cast<QCheckBox*>(field)) {
        check->toggle();
        return true;
    }
    if (auto* spin = qobject_cast<QSpinBox*>(field)) {
        spin->setValue(spin->value() < spin->maximum() ? spin->maximum() : spin->minimum());
        return spin->minimum() < spin->maximum();
    }
    if (auto* scaled = qobject_cast<QDoubleSpinBox*>(field)) {
        scaled->setValue(scaled->value() < scaled->maximum() ? scaled->maximum()
                                                             : scaled->minimum());
        return scaled->minimum() < scaled->maximum();
    }
    return false;
}

// What the user edits of a bound field: the field, or the fields inside a Modbus entry.
QList<QWidget*> editableParts(QWidget* field)
{
    if (!qobject_cast<PK28ModbusDeviceWidget*>(field) &&
        !qobject_cast<HB6ModbusDeviceWidget*>(field))
        return {field};
    QList<QWidget*> parts;
    for (QWidget* part : field->findChildren<QWidget*>()) {
        auto* line = qobject_cast<QLineEdit*>(part);
        if (qobject_cast<QComboBox*>(part) || (line != nullptr && !line->isReadOnly()))
            parts.append(part);
    }
    return parts;
}

} // namespace

void PageBindingsTest::init()
{
    window = std::make_unique<MainWindow>(std::make_shared<RecordingNotifier>());
}

void PageBindingsTest::cleanup()
{
    window.reset();
}

void PageBindingsTest::bindingsSound()
{
    QCOMPARE(bindingFaults(pageWidgets(*window), windowBindings(*window)), QStringList());
}

void PageBindingsTest::faultsFound_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("found");
    QTest::newRow("field of another page") << "foreign"
                                           << "TxPower (setting 9) is not on the page";
    QTest::newRow("field bound twice") << "twice"
                                       << "PK20_TimeZone (setting 55) is bound twice";
    QTest::newRow("setting left unbound") << "dropped"
                                          << "setting 42 is neither bound nor listed";
    QTest::newRow("listed setting bound") << "listed"
                                          << "setting 55 is bound and listed as unbound";
}

// Each kind of mistake a page's bindings could make is named.
void PageBindingsTest::faultsFound()
{
    QFETCH(QString, fault);
    QFETCH(QString, found);
    SettingsPagesBindings bindings = windowBindings(*window);
    PageBindings& pk20 = bindings[size_t(SettingsPage::PK20)];
    const FieldBinding timeZone =
        *std::find_if(pk20.begin(), pk20.end(),
                      [](const FieldBinding& field) { return field.id == ParamId::TimeZone; });
    if (fault == QLatin1String("foreign")) {
        for (const FieldBinding& field : bindings[size_t(SettingsPage::LoRaWAN)]) {
            if (field.id == 9)
                pk20.append(field);
        }
    } else if (fault == QLatin1String("twice")) {
        pk20.append(timeZone);
    } else if (fault == QLatin1String("dropped")) {
        PageBindings& pk40 = bindings[size_t(SettingsPage::PK40)];
        pk40.erase(std::remove_if(pk40.begin(), pk40.end(),
                                  [](const FieldBinding& field) { return field.id == 42; }),
                   pk40.end());
    } else {
        PageBindings& dw10 = bindings[size_t(SettingsPage::DW10)];
        dw10.append({dw10.first().widget, ParamId::TimeZone, timeZone.codec});
    }
    const QStringList faults = bindingFaults(pageWidgets(*window), bindings);
    QVERIFY2(std::any_of(faults.begin(), faults.end(),
                         [&found](const QString& line) { return line.contains(found); }),
             qPrintable(faults.join(QLatin1Char('\n'))));
}

// The window fills the lists of the boxes it binds, each from its setting: every
// bound box but the frequency plan's (whose items the device's plans give) has
// items for every firmware, and no box is left empty.
void PageBindingsTest::listBoxesBound()
{
    const SettingsPagesBindings bindings = windowBindings(*window);
    DeviceValues values;
    const SettingsBinder binder(bindings, values);
    for (int firmwareMajor : {-1, 0, 2}) {
        QSet<const QComboBox*> filled;
        binder.fillLists(firmwareMajor, [&filled](QComboBox* box, const BoxList& list) {
            if (!list.items.isEmpty())
                filled.insert(box);
        });
        for (const PageBindings& page : bindings) {
            for (const FieldBinding& field : page) {
                auto* box = qobject_cast<QComboBox*>(field.widget);
                if (box != nullptr && field.id != ParamId::FrequencyPlan)
                    QVERIFY2(filled.contains(box), qPrintable(box->objectName()));
            }
        }
    }
}

void PageBindingsTest::editsStored_data()
{
    addSettingsPageRows();
}

// An edit of any bound field reaches the window, which stores the pages: the
// fixed word it writes with them shows it did.
void PageBindingsTest::editsStored()
{
    QFETCH(int, page);
    DeviceValues& values = windowValues(*window);
    const QByteArray untouched = QByteArray::fromHex("0000");
    const PageBindings bindings = windowPages(*window)[size_t(page)]->bindings();
    QVERIFY(!bindings.isEmpty());
    for (const FieldBinding& field : bindings) {
        for (QWidget* part : editableParts(field.widget)) {
            QVERIFY(StoredParameter::store(values, ParamId::FixedWord, untouched));
            if (!edit(part))
                continue;
            QVERIFY2(StoredParameter::bytes(values, ParamId::FixedWord) != untouched,
                     qPrintable(part->objectName()));
        }
    }
}
