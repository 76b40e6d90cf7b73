// The key ledger's outside input: a keys file on its way into the ledger
// (with the list of passed devices beside it), and a sealed key as the
// database gives it back, damaged. The first byte picks which: even, the rest
// is a keys file whose lines are also taken as the list of passes; odd, the
// rest is pairs of (position, character) written over a key sealed for this
// run, which must then refuse to open, or, with the next bit set, the rest is
// opened as stored text as it is.
#include "production/ledger/LedgerImportFile.h"
#include "production/ledger/SealedKey.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

namespace {

const QString DevEui = QStringLiteral("0080E11500000001");

const LedgerSecrets& secrets()
{
    static const LedgerSecrets kept =
        *LedgerSecrets::derive(QByteArray(32, '\x5A'), QStringLiteral("fuzz-ledger"));
    return kept;
}

const QString& sealedKey()
{
    static const QString sealed =
        SealedKey::seal(secrets(), DevEui, QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C"));
    return sealed;
}

void damageSealed(const QByteArray& changes)
{
    QString damaged = sealedKey();
    for (int index = 0; index + 1 < changes.size(); index += 2)
        damaged[uchar(changes.at(index)) % damaged.size()] = QLatin1Char(changes.at(index + 1));
    const SealedKey::Opened opened = SealedKey::open(secrets(), DevEui, damaged);
    // Only the sealed key as written may open: hexadecimal digits are
    // compared as numbers, so a change of case alone is no damage.
    const bool same = damaged.compare(sealedKey(), Qt::CaseInsensitive) == 0;
    if (opened.appKey.isEmpty() == same || opened.problem.isEmpty() != same)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input = FuzzSupport::bytes(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        ImportFile file = readImportFile(input);
        markNeverPassed(file, input);
    } else if ((data[0] & 2) == 0) {
        damageSealed(input);
    } else {
        SealedKey::open(secrets(), DevEui, QString::fromLatin1(input));
    }
    return 0;
}
