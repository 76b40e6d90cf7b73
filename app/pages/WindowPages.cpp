#include "app/pages/WindowPages.h"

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
}

void WindowPages::placeIn(QTabWidget* area) const
{
    for (WindowPage* page : all()) {
        // A page leaves the window's focus chain and joins it again at its end.
        page->setParent(nullptr);
        area->addTab(page, page->windowTitle());
    }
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
