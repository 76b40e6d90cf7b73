#include "production/ledger/SealedKey.h"

#include "production/ledger/LedgerCrypto.h"

#include <openssl/crypto.h>

namespace {

// Fixed labels keep the uses of the one KEK apart.
const QByteArray JournalLabel = QByteArrayLiteral("quelt ledger journal key v1");
const QByteArray RecordLabel = QByteArrayLiteral("quelt ledger sealed key v1");

QByteArray associatedData(const QString& ledgerId, const QString& devEui)
{
    return RecordLabel + '\0' + ledgerId.toLatin1() + '\0' + devEui.toUpper().toLatin1();
}

bool isHex(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isDigit() && !(c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F')))
            return false;
    }
    return true;
}

} // namespace

std::optional<LedgerSecrets> LedgerSecrets::derive(const QByteArray& kek, const QString& ledgerId)
{
    const std::optional<QByteArray> journalKey = LedgerCrypto::hkdfSha256(
        kek, QByteArray(), JournalLabel + '\0' + ledgerId.toLatin1(), LedgerCrypto::KeySize);
    if (!journalKey)
        return std::nullopt;
    return LedgerSecrets{kek, ledgerId, *journalKey};
}

QString SealedKey::seal(const LedgerSecrets& secrets, const QString& devEui,
                        const QString& appKeyHex)
{
    const QByteArray nonce = LedgerCrypto::randomBytes(LedgerCrypto::NonceSize);
    QByteArray plain = QByteArray::fromHex(appKeyHex.toLatin1());
    const std::optional<QByteArray> sealed =
        nonce.isEmpty() ? std::nullopt
                        : LedgerCrypto::sealGcm(secrets.kek, nonce, plain,
                                                associatedData(secrets.ledgerId, devEui));
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    if (!sealed)
        return QString();
    return devEui.toUpper() + QString::fromLatin1((nonce + *sealed).toHex().toUpper());
}

SealedKey::Opened SealedKey::open(const LedgerSecrets& secrets, const QString& devEui,
                                  const QString& stored)
{
    Opened opened;
    const QString sealedFor = stored.left(16);
    if (stored.size() != StoredLength || !isHex(stored)) {
        opened.problem = QStringLiteral("the sealed key of DevEUI %1 is damaged").arg(devEui);
        return opened;
    }
    if (sealedFor.compare(devEui, Qt::CaseInsensitive) != 0) {
        opened.problem = QStringLiteral("the record of DevEUI %1 holds the sealed key of DevEUI %2")
                             .arg(devEui, sealedFor.toUpper());
        return opened;
    }
    const QByteArray bytes = QByteArray::fromHex(stored.mid(16).toLatin1());
    std::optional<QByteArray> plain = LedgerCrypto::openGcm(
        secrets.kek, bytes.left(LedgerCrypto::NonceSize), bytes.mid(LedgerCrypto::NonceSize),
        associatedData(secrets.ledgerId, devEui));
    if (!plain) {
        opened.problem = QStringLiteral("the sealed key of DevEUI %1 does not open: it was "
                                        "changed or sealed for another ledger")
                             .arg(devEui);
        return opened;
    }
    opened.appKey = QString::fromLatin1(plain->toHex().toUpper());
    OPENSSL_cleanse(plain->data(), size_t(plain->size()));
    return opened;
}
