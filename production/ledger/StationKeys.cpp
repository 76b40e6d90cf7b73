#include "production/ledger/StationKeys.h"

#include "production/ledger/KekFile.h"
#include "production/ledger/LedgerUrl.h"
#include "production/line/ProductionTestDialogue.h"

namespace {

// kekPath empty: opened for reading only.
std::unique_ptr<KeyLedger> openLedger(const QString& station, const QString& urlText,
                                      const QString& kekPath, QString* error)
{
    const std::optional<LedgerUrl> url = LedgerUrl::parse(urlText, error);
    if (!url)
        return nullptr;
    std::optional<KekFile> kek;
    if (!kekPath.isEmpty()) {
        kek = KekFile::read(kekPath);
        if (kek->status != KekFile::Read) {
            *error = kek->problem;
            return nullptr;
        }
    }
    auto ledger = std::make_unique<KeyLedger>(station);
    if (!ledger->open(*url, kek ? &*kek : nullptr) || (kek && !ledger->writable())) {
        *error = ledger->error();
        return nullptr;
    }
    return ledger;
}

} // namespace

StationKeys::StationKeys(QString stationName) : station(std::move(stationName)) {}

StationKeys::~StationKeys() = default;

bool StationKeys::prepare(ProductionTestDialogue& dialogue, const QString& ledgerUrl,
                          const QString& kekPath, const QString& keysFilePath)
{
    dialogue.setKeySource(nullptr);
    source.reset();
    ledger.reset();
    lastProblem.clear();
    lastWarning.clear();
    runStarted = QDateTime::currentDateTimeUtc();
    dialogue.setKeysFilePath(keysFilePath);
    if (ledgerUrl.isEmpty())
        return true;
    if (kekPath.isEmpty()) {
        lastProblem = QStringLiteral("the key ledger's key-encryption key file is not chosen");
        return false;
    }
    ledger = openLedger(station, ledgerUrl, kekPath, &lastProblem);
    if (!ledger)
        return false;
    lastWarning = ledger->warning();
    source = std::make_unique<LedgerKeySource>(*ledger);
    dialogue.setKeySource(source.get());
    return true;
}

bool StationKeys::recordRun(LedgerRun run)
{
    if (!ledger || run.verdict == QLatin1String("not started"))
        return true;
    run.station = station;
    run.time = QDateTime::currentDateTimeUtc();
    run.started = runStarted;
    if (ledger->recordRun(run))
        return true;
    lastProblem = ledger->error();
    return false;
}

std::optional<qint64> StationKeys::keysLeft(const QString& ledgerUrl, QString* error)
{
    const std::unique_ptr<KeyLedger> ledger = openLedger(QString(), ledgerUrl, QString(), error);
    if (!ledger)
        return std::nullopt;
    const std::optional<qint64> left = ledger->keysLeft();
    if (!left)
        *error = ledger->error();
    return left;
}
