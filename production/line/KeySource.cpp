#include "production/line/KeySource.h"

bool KeySource::keysWritten(const QString&, const QString&, QString*)
{
    return true;
}

bool KeySource::labelsPrinted(const QString&, const QString&, QString*)
{
    return true;
}
