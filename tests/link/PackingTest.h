#pragma once

#include <QObject>

// Bytes the link builds, without any port.
class PackingTest : public QObject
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
};
