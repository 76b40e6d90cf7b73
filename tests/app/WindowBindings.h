#pragma once

#include "app/pages/WindowPage.h"

#include <QTabWidget>
#include <array>

// The pages of a window's page area, in page order.
inline std::array<WindowPage*, SettingsPageCount> windowPages(const QObject& window)
{
    const auto* area = window.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    std::array<WindowPage*, SettingsPageCount> pages{};
    for (int page = 0; page < SettingsPageCount; ++page)
        pages[size_t(page)] = qobject_cast<WindowPage*>(area->widget(page));
    return pages;
}

// The settings fields the window's pages bind, in page order.
inline SettingsPagesBindings windowBindings(const QObject& window)
{
    SettingsPagesBindings bindings;
    const auto pages = windowPages(window);
    for (int page = 0; page < SettingsPageCount; ++page)
        bindings[size_t(page)] = pages[size_t(page)]->bindings();
    return bindings;
}
