#pragma once

#include <QObject>

// What the link does without any port: packets it builds, ports it lists.
class OfflineTest : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data();
    void checksum();
    void readRequestBytes();
    void counterPerKind_data();
    void counterPerKind();
    void emptySettingsBlock();
    void settingsBlockRecords_data();
    void settingsBlockRecords();
    void writeParameterCarriesStoredBytes();
    void simulatedPortsVariable_data();
    void simulatedPortsVariable();
};
