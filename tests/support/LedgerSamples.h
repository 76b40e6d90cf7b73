#pragma once

#include <QByteArray>
#include <QString>

// Keys files and key ledgers for tests, benchmarks and pictures: record
// `number` has DevEUI 0080E115 followed by the number in 8 hexadecimal digits.
QString devEuiOf(int number);
// One keys file line of 110 characters; marked with the device when `mcuId` is given.
QString keysLine(int number, const QString& mcuId = QString());
// Lines 0 to count - 1, each ending in a line feed.
QByteArray keysFileText(int count);
// Makes the ledger at `url` (when missing), sealed under sampleKek(), and
// imports `count` unused keys into it.
bool fillLedger(const QString& url, int count);

struct KekFile;
// A key-encryption key of the process's own, in an owner-only file of a
// temporary folder, made on first use; its path is also put in
// QUELT_LEDGER_KEK, so the programs a test starts open the same ledgers.
const KekFile& sampleKek();
