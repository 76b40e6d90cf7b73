// The main window's side of the settings form: the value lists, filling the pages
// from storage, storing the current model's page on every edit, and the checks
// before the settings are sent.
#include "app/AppLog.h"
#include "app/ComboItems.h"
#include "app/FieldEdits.h"
#include "app/FieldLock.h"
#include "app/MainWindow.h"
#include "app/SettingsStateBanner.h"
#include "app/SettingsWriteFlow.h"
#include "app/pages/WindowPages.h"
#include "link/core/DeviceExchanger.h"
#include "params/core/ModelTable.h"
#include "params/core/ParameterIds.h"
#include "params/core/SettingsChecks.h"
#include "params/core/StoredParameter.h"
#include "params/core/ValueLists.h"
#include "params/widgets/SettingsBinder.h"
#include "ui_mainwindow.h"

namespace {

int64_t storedNumber(const DeviceValues& values, uint16_t id, bool isSigned = false)
{
    return StoredParameter::decode(StoredParameter::bytes(values, id), isSigned);
}

// Replaces the box's items only when they differ, keeping the chosen index.
void refill(QComboBox* box, const ValueList& items)
{
    bool same = box->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = box->itemText(i) == items[i].text && box->itemData(i).toInt() == items[i].data;
    if (same)
        return;
    const bool filledBefore = box->count() > 0;
    const int index = box->currentIndex();
    box->clear();
    appendItems(box, items);
    if (filledBefore)
        box->setCurrentIndex(index < items.size() ? index : -1);
}

} // namespace

void MainWindow::connectSettingsForm()
{
    settingsBinder = std::make_unique<SettingsBinder>(pages->bindings(), deviceValues);
#ifndef QT_NO_DEBUG
    const QStringList faults = pages->bindingFaults();
    for (const QString& fault : faults)
        qCCritical(appLog) << "Settings binding:" << fault;
    Q_ASSERT_X(faults.isEmpty(), "connectSettingsForm", "the pages' settings bindings are unsound");
#endif
    lockFieldsWhileUnread();
    connect(ui->ApplySettingsBtn, &QAbstractButton::clicked, this,
            &MainWindow::CheckSettingsAndApply);
    // The reads of a verified write leave the pages alone until it ends.
    connect(link, &DeviceExchanger::SettingsLoaded, this, [this] {
        if (!writeFlow->running())
            ChangeFrontendSettings();
    });
    connect(link, &DeviceExchanger::DeviceFreqPlansReceived, this,
            &MainWindow::SetAvaliableFreqPlans);

    for (QWidget* field : settingsBinder->widgets())
        onFieldEdited(field, this, [this] { ChangeBackendSettings(); });
}

// The pages' fields are locked, and a banner above them says why, while they
// do not hold values the user may edit and write.
void MainWindow::lockFieldsWhileUnread()
{
    auto* lock = new FieldLock(settingsBinder->widgets(), this);
    auto* banner = new SettingsStateBanner(this);
    ui->verticalLayout_91->insertWidget(1, banner);
    connect(writeFlow, &SettingsWriteFlow::PagesStateChanged, this,
            [lock, banner](SettingsWriteFlow::PagesState state) {
                lock->setLocked(state != SettingsWriteFlow::PagesState::Editable);
                banner->showState(state);
            });
}

// Every settings box gets the items its setting and the device's firmware call for.
void MainWindow::refillSettingsLists()
{
    settingsBinder->fillLists(firmwareMajor, [](QComboBox* box, const BoxList& list) {
        refill(box, list.items);
        box->setEnabled(list.enabled);
        if (!list.enabled)
            box->setCurrentIndex(0);
    });
    for (WindowPage* page : pages->all())
        page->showModelParts(deviceValues.currentDeviceType, firmwareMajor);
}

void MainWindow::SetAvaliableFreqPlans()
{
    const bool formWasReady = settingsFormReady;
    settingsFormReady = false;
    const uint32_t mask = uint32_t(storedNumber(deviceValues, StateId::FrequencyPlanMask));
    pages->loRaWan->offerPlans(ValueLists::frequencyPlans(mask));
    // The list shows the plan the device holds; one it no longer offers stays
    // stored until the user picks another.
    settingsBinder->fillField(pages->loRaWan->planField());
    settingsFormReady = formWasReady;
    applySettingsRules();
}

void MainWindow::ChangeFrontendSettings()
{
    settingsFormReady = false;
    for (int page = int(SettingsPage::LoRaWAN); page < SettingsPageCount; ++page)
        settingsBinder->fillPage(SettingsPage(page));
    for (WindowPage* page : pages->all())
        page->afterFill();
    applySettingsRules();
    settingsFormReady = true;
}

void MainWindow::ChangeBackendSettings()
{
    // While the pages are locked, storage belongs to the read or write under way.
    if (!settingsFormReady || writeFlow->pagesLocked())
        return;
    settingsBinder->storePage(SettingsPage::LoRaWAN);
    StoredParameter::store(deviceValues, ParamId::FixedWord,
                           StoredParameter::encode(0xFFFF, 2, false));
    const SettingsPage page = modelRow(deviceValues.currentDeviceType).page;
    if (page == SettingsPage::HT10)
        keepHt10LimitsOrdered();
    if (page != SettingsPage::None)
        settingsBinder->storePage(page);
    applySettingsRules();
}

// A low limit the user moves up to its high one, or the high one down to it,
// returns both boxes to the stored limits.
void MainWindow::keepHt10LimitsOrdered()
{
    for (const HT10Page::CrossedLimits& pair : pages->ht10->crossedLimits()) {
        InfoMessage(tr(pair.message));
        settingsFormReady = false;
        settingsBinder->fillField(pair.low);
        settingsBinder->fillField(pair.high);
        settingsFormReady = true;
    }
}

// Fields that can be used only with some stored values.
void MainWindow::applySettingsRules()
{
    for (WindowPage* page : pages->all())
        page->applyRules(deviceValues);
}

void MainWindow::CheckSettingsAndApply()
{
    if (refuseUnsupportedModel())
        return;
    if (!settingsLimitsOrdered(deviceValues, deviceValues.currentDeviceType, firmwareMajor)) {
        ErrorMessage(tr("Min value must not exceed Max"));
        return;
    }
    writeFlow->Apply(deviceValues.currentDeviceType,
                     SettingsChanges::fromStorage(deviceValues, deviceValues.currentDeviceType));
}
