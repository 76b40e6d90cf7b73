#pragma once

#include <QString>

// One pool of keys: how many are left and how many stations took in a period.
struct PoolUse
{
    qint64 pool = 0;
    QString file;
    qint64 left = 0;
    qint64 taken = 0;
};
