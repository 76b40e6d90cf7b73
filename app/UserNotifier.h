#pragma once

#include <QMessageBox>
#include <QString>

struct SettingsTable;

class QWidget;

// Where the main window's message boxes go. The default shows real boxes; tests
// put a recorder here so nothing waits on a modal box.
class UserNotifier
{
public:
    virtual ~UserNotifier() = default;

    // Modal: returns when the user has closed the box.
    virtual void ShowModal(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                           const QString& text) = 0;
    // Non-modal, without parent: shown and left open.
    virtual void Show(QMessageBox::Icon icon, const QString& title, const QString& text) = 0;
    // Modal question with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // Modal table of settings; true when the user applies (a report: when closed).
    virtual bool ShowSettings(QWidget* parent, const SettingsTable& table) = 0;
};

class MessageBoxNotifier : public UserNotifier
{
public:
    void ShowModal(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                   const QString& text) override;
    void Show(QMessageBox::Icon icon, const QString& title, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override;
    bool ShowSettings(QWidget* parent, const SettingsTable& table) override;
};
