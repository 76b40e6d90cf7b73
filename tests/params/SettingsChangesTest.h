#pragma once

#include <QObject>

// What a write changes, how values are shown, and where backups may go.
class SettingsChangesTest : public QObject
{
    Q_OBJECT

private slots:
    void diff_data();
    void diff();
    void shown_data();
    void shown();
    void historyRefusesUnsafeDevEui_data();
    void historyRefusesUnsafeDevEui();
    void historyListsEntriesOldestFirst();
};
