#pragma once

#include "app/SettingsTable.h"
#include "app/UserNotifier.h"

#include <QList>
#include <functional>

// Keeps the window's messages instead of showing boxes.
class RecordingNotifier : public UserNotifier
{
public:
    struct Message
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        bool modal;
    };

    void ShowModal(QWidget*, QMessageBox::Icon icon, const QString& title,
                   const QString& text) override
    {
        messages.append({icon, title, text, true});
    }
    void Show(QMessageBox::Icon icon, const QString& title, const QString& text) override
    {
        messages.append({icon, title, text, false});
    }

    bool AskYesNo(QWidget*, const QString& title, const QString& text) override
    {
        messages.append({QMessageBox::Question, title, text, true});
        return answerYes;
    }

    bool ShowSettings(QWidget*, const SettingsTable& table) override
    {
        tables.append(table);
        if (whileShown)
            whileShown();
        return answerYes;
    }

    QList<Message> messages;
    QList<SettingsTable> tables;
    bool answerYes = true; // the answer to every question
    // Runs while a table waits for its answer, as the window stands behind it.
    std::function<void()> whileShown;
};
