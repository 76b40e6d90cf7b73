#include "app/pages/WindowPages.h"

#include "link/core/DeviceExchanger.h"
#include "params/widgets/BindingChecks.h"

#include <QTabWidget>

WindowPages::WindowPages(QWidget* window)
    : deviceInfo(new DeviceInfoPage(window)), loRaWan(new LoRaWanPage(window)),
      pk20(new PK20Page(window)), pk24(new PK24Page(window)), pk28(new PK28Page(window)),
      mr61(new MR61Page(window)), tk50(new TK50Page(window)), dw10(new DW10Page(window)),
      tk60(new TK60Page(window)), pk40(new PK40Page(window)), ac10(new AC10Page(window)),
      ir10(new IR10Page(window)), mr62(new MR62Page(window)), gze1(new GZE1Page(window)),
      gx4(new GX4Page(window)), hub(new HubPage(window)), sm10(new SM10Page(window)),
      lx9(new LX9Page(window)), tk70(new TK70Page(window)), ht10(new HT10Page(window)),
      dlx1(new DLX1Page(window)), production(new ProductionTestsPage(window)),
      mu10(new MU10Page(window))
{
    mr61->sendsCommand(mr61->ui.MR61PollMeters, DeviceCommand::PollConnectedMeters);
    mr62->sendsCommand(mr62->ui.MR62PollMeters, DeviceCommand::PollConnectedMeters);
    placeBatteryAndTemperature();
}

// Every page that carries the device's battery or temperature shows them.
void WindowPages::placeBatteryAndTemperature() const
{
    pk20->showsBatteryAndTemperatureIn(pk20->ui.PK20BatteryLevel, pk20->ui.PK20Temperature);
    pk24->showsBatteryAndTemperatureIn(pk24->ui.PK24BatteryLevel, pk24->ui.PK24Temperature);
    pk28->showsBatteryAndTemperatureIn(nullptr, pk28->ui.PK28Temperature);
    mr61->showsBatteryAndTemperatureIn(mr61->ui.MR61BatteryLevel, mr61->ui.MR61Temperature);
    tk50->showsBatteryAndTemperatureIn(tk50->ui.TK50_BatteryLevel, tk50->ui.TK50_Temperature);
    dw10->showsBatteryAndTemperatureIn(dw10->ui.DW10_BatteryLevel, dw10->ui.DW10_Temperature);
    tk60->showsBatteryAndTemperatureIn(tk60->ui.TK60BatteryLevel, tk60->ui.TK60Temperature);
    pk40->showsBatteryAndTemperatureIn(pk40->ui.PK40BatteryLevel, pk40->ui.PK40Temperature);
    ac10->showsBatteryAndTemperatureIn(ac10->ui.AC10_BatteryLevel, ac10->ui.AC10_Temperature);
    ir10->showsBatteryAndTemperatureIn(ir10->ui.IR10_BatteryLevel, ir10->ui.IR10_Temperature);
    mr62->showsBatteryAndTemperatureIn(mr62->ui.MR62BatteryLevel, mr62->ui.MR62Temperature);
    gze1->showsBatteryAndTemperatureIn(gze1->ui.GZE1_BatteryLevel, gze1->ui.GZE1_Temperature);
    gx4->showsBatteryAndTemperatureIn(gx4->ui.GX4BatteryLevel, gx4->ui.GX4Temperature);
    hub->showsBatteryAndTemperatureIn(hub->ui.HB5BatteryLevel, nullptr);
    sm10->showsBatteryAndTemperatureIn(sm10->ui.SM10_BatteryLevel, sm10->ui.SM10_Temperature);
    lx9->showsBatteryAndTemperatureIn(lx9->ui.LX9_BatteryLevel, lx9->ui.LX9_Temperature);
    tk70->showsBatteryAndTemperatureIn(tk70->ui.TK70_BatteryLevel, tk70->ui.TK70_Temperature);
    ht10->showsBatteryAndTemperatureIn(ht10->ui.HT10_BatteryLevelLabel,
                                       ht10->ui.HT10_TemperatureLabel);
    dlx1->showsBatteryAndTemperatureIn(dlx1->ui.DlxBatteryLabel, dlx1->ui.DLX_TemperatureLabel);
    mu10->showsBatteryAndTemperatureIn(mu10->ui.Multisensor_BatteryLevelLabel,
                                       mu10->ui.Multisensor_TemperatureLabel);
}

void WindowPages::placeIn(QTabWidget* area) const
{
    for (WindowPage* page : all())
        area->addTab(page, page->windowTitle());
}

void WindowPages::addRuntimeParts(const DeviceValues& values) const
{
    pk28->addRequests(values);
    hub->addEntries(values);
}

void WindowPages::retranslate(QTabWidget* area) const
{
    for (WindowPage* page : all()) {
        page->retranslate();
        area->setTabText(area->indexOf(page), page->windowTitle());
    }
}

QVector<WindowPage*> WindowPages::all() const
{
    return {deviceInfo, loRaWan, pk20, pk24, pk28, mr61, tk50, dw10, tk60, pk40,       ac10, ir10,
            mr62,       gze1,    gx4,  hub,  sm10, lx9,  tk70, ht10, dlx1, production, mu10};
}

SettingsPagesBindings WindowPages::bindings() const
{
    SettingsPagesBindings fields;
    const QVector<WindowPage*> pages = all();
    for (int page = 0; page < SettingsPageCount; ++page)
        fields[size_t(page)] = pages.at(page)->bindings();
    return fields;
}

QStringList WindowPages::bindingFaults() const
{
    std::array<const QWidget*, SettingsPageCount> pages{};
    const QVector<WindowPage*> inOrder = all();
    for (int page = 0; page < SettingsPageCount; ++page)
        pages[size_t(page)] = inOrder.at(page);
    return ::bindingFaults(pages, bindings());
}
