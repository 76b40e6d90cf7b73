#pragma once

#include <QObject>

// Verified writes against the simulator, in-process: what reaches the device, what is read
// back, what is kept before the write.
class VerifiedWriteTest : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void confirmation_data();
    void confirmation();
    void backupHoldsTheOldValuesWithoutSecrets();
};
