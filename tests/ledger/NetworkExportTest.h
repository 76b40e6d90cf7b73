#pragma once

#include "tests/support/TestPrograms.h"

#include <QObject>
#include <QTemporaryDir>

// The exports for The Things Stack and ChirpStack, read back as the servers
// read them, the key wrap against RFC 3394, and quelt-cli ledger export.
class NetworkExportTest : public QObject
{
    Q_OBJECT

private slots:
    void keyWrapVectors_data();
    void keyWrapVectors();
    void ttsCsvReadBack_data();
    void ttsCsvReadBack();
    void ttsJsonReadBack_data();
    void ttsJsonReadBack();
    void chirpStackReadBack_data();
    void chirpStackReadBack();
    void wrapKeyFiles_data();
    void wrapKeyFiles();
    void exportCommand_data();
    void exportCommand();
    void refusedExports_data();
    void refusedExports();

private:
    QString ledgerWithDevices();
    // quelt-cli ledger export with `options` on a ledger of its own.
    ProgramRun exportRun(const QStringList& options);
    QString keyFile(const QString& name, const QByteArray& content, int mode);

    QTemporaryDir dir;
    int made = 0;
};
