#pragma once

#include <QObject>

// CProductionJson: the "device_data_json" document, its verification and the roles.
class ProductionJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void writing_data();
    void writing();
    void readingBack();
    void verification_data();
    void verification();
    void reading_data();
    void reading();
    void roles_data();
    void roles();
};
