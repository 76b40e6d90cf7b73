#pragma once

#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerKeySource.h"

#include <QString>
#include <memory>

class ProductionTestDialogue;

// The keys of one station's run in the window: the keys file, or the key
// ledger, opened at the start of each run (a station left open for a shift
// must not hold a connection the server dropped) and told the run's outcome.
class StationKeys
{
public:
    explicit StationKeys(QString station);
    ~StationKeys();

    // Points the dialogue at the keys file or at the ledger, opened with the
    // KEK in kekPath. False, with problem(), when the ledger cannot be reached
    // or its keys cannot be opened: the run must not start. The run starts now.
    bool prepare(ProductionTestDialogue& dialogue, const QString& ledgerUrl, const QString& kekPath,
                 const QString& keysFilePath);
    // The run's row of the ledger's journal (station, start and end time
    // filled in here); nothing for the keys file or a run that never started.
    bool recordRun(LedgerRun run);
    QString problem() const { return lastProblem; }
    // After prepare: a ledger file others may read, named; empty otherwise.
    QString warning() const { return lastWarning; }

    // How many keys a ledger has left; nullopt with *error when it cannot be reached.
    static std::optional<qint64> keysLeft(const QString& ledgerUrl, QString* error);

private:
    QString station;
    std::unique_ptr<KeyLedger> ledger;
    std::unique_ptr<LedgerKeySource> source;
    QString lastProblem;
    QString lastWarning;
    QDateTime runStarted;
};
