#pragma once

#include "app/pages/AC10Page.h"
#include "app/pages/DLX1Page.h"
#include "app/pages/DW10Page.h"
#include "app/pages/DeviceInfoPage.h"
#include "app/pages/GX4Page.h"
#include "app/pages/GZE1Page.h"
#include "app/pages/HT10Page.h"
#include "app/pages/HubPage.h"
#include "app/pages/IR10Page.h"
#include "app/pages/LX9Page.h"
#include "app/pages/LoRaWANClassPages.h"
#include "app/pages/LoRaWanPage.h"
#include "app/pages/MU10Page.h"
#include "app/pages/MeterGatewayPages.h"
#include "app/pages/PK28Page.h"
#include "app/pages/ProductionTestsPage.h"
#include "app/pages/PulseCounterPages.h"
#include "app/pages/SM10Page.h"
#include "app/pages/TK50Page.h"
#include "app/pages/TK60Page.h"
#include "app/pages/TK70Page.h"
#include "app/pages/WindowPage.h"

#include <QVector>

class QTabWidget;

// Every page of the window's page area, built when the window is: each page exists
// from the start and is shown or hidden.
struct WindowPages
{
    // Built as children of the window, after the window's own widgets (see placeIn),
    // so that the window's automatic connections by name reach their buttons. They
    // hold what their forms hold.
    explicit WindowPages(QWidget* window);

    // Moves the pages into the page area in page order. Built after the window's own
    // widgets and moved within the window, they keep their place in its focus chain:
    // Tab visits their fields after the window's own.
    void placeIn(QTabWidget* area) const;
    void retranslate(QTabWidget* area) const;
    // Adds what the window builds at run time (the PK-28's register requests, the
    // HB-6's poll entries and bands); those pages read the window's values.
    void addRuntimeParts(const DeviceValues& values) const;

    // In page order, as the page area holds them.
    QVector<WindowPage*> all() const;
    // The settings fields of every page, in page order; the runtime parts are
    // among them once added.
    SettingsPagesBindings bindings() const;
    // What is wrong with them (BindingChecks); empty when they are sound.
    QStringList bindingFaults() const;

    DeviceInfoPage* deviceInfo;
    LoRaWanPage* loRaWan;
    PK20Page* pk20;
    PK24Page* pk24;
    PK28Page* pk28;
    MR61Page* mr61;
    TK50Page* tk50;
    DW10Page* dw10;
    TK60Page* tk60;
    PK40Page* pk40;
    AC10Page* ac10;
    IR10Page* ir10;
    MR62Page* mr62;
    GZE1Page* gze1;
    GX4Page* gx4;
    HubPage* hub;
    SM10Page* sm10;
    LX9Page* lx9;
    TK70Page* tk70;
    HT10Page* ht10;
    DLX1Page* dlx1;
    ProductionTestsPage* production;
    MU10Page* mu10;

private:
    void placeBatteryAndTemperature() const;
};
