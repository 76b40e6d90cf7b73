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
    bool neverPassed = false; // used, by a device the keys file's list of passes does not name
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

// Marks the used records whose devices the keys file's list of passed devices
// (FILE.passed, one identifier a line) does not name; how many were marked.
int markNeverPassed(ImportFile& file, const QByteArray& passedList);
