#pragma once

#include <QObject>

// The settings value lists, the stored-number encoding, the limit checks and
// the model table: everything of the settings form that needs no widget.
class SettingsListsTest : public QObject
{
    Q_OBJECT

private slots:
    void fixedLists_data();
    void fixedLists();
    void countedLists();
    void frequencyPlans_data();
    void frequencyPlans();
    void timeZones();
    void periodSettings_data();
    void periodSettings();
    void firmwareVariants_data();
    void firmwareVariants();
    void numberEncoding_data();
    void numberEncoding();
    void limits_data();
    void limits();
    void modelTable_data();
    void modelTable();
};
