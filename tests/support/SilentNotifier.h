#pragma once

#include "app/UserNotifier.h"

// Answers every message box at once, for programs that drive the window unattended.
class SilentNotifier : public UserNotifier
{
public:
    void ShowModal(QWidget*, QMessageBox::Icon, const QString&, const QString&) override {}
    void Show(QMessageBox::Icon, const QString&, const QString&) override {}
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    bool ShowSettings(QWidget*, const SettingsTable&) override { return false; }
};
