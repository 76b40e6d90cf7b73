#pragma once

#include "production/line/KeyRecord.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// One record of a keys file on its way into the ledger.
struct ImportRecord
{
    int line = 0;   // from 1
    KeyRecord keys; // upper-case hexadecimal
    QString mcuId;  // the device a used record was marked with; empty for an unused record
};

// A keys file read for import: every record checked as the stations check
// them, the problems named by line. A file with any problem imports nothing.
struct ImportFile
{
    QList<ImportRecord> records;
    QStringList problems; // "line N: ..."
    QByteArray sha256;    // of the file's bytes, naming its pool
    bool badLayout = false; // a record is not as KeysRecords::Layout says
};

ImportFile readImportFile(const QByteArray& bytes);
