#pragma once

#include <QObject>

// The check before printing: every model's labels read back as they were made and
// print; a label drawn from another text or for another DevEUI is refused as
// unreadable and nothing reaches the output.
class LabelCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyModelPrints_data();
    void everyModelPrints();
    void plantedRefused_data();
    void plantedRefused();
};
