#pragma once

#include "params/core/ModelTable.h"

#include <QTest>

// A test row (column "page") for each page with settings fields: all but the
// device information and the production pages.
inline void addSettingsPageRows()
{
    QTest::addColumn<int>("page");
    for (int page = int(SettingsPage::LoRaWAN); page < SettingsPageCount; ++page) {
        if (page != int(SettingsPage::ProductionTests))
            QTest::addRow("%d", page) << page;
    }
}
