#include "tests/ledger/LedgerCryptoTest.h"

#include "production/ledger/KekFile.h"
#include "production/ledger/LedgerCrypto.h"
#include "production/ledger/SealedKey.h"

#include <QtTest>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

LedgerSecrets secrets(const QString& ledgerId)
{
    return *LedgerSecrets::derive(QByteArray(32, '\x42'), ledgerId);
}

const QString DevEui = QStringLiteral("0080E11500000001");
const QString AppKey = QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C");

} // namespace

void LedgerCryptoTest::gcmVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("nonce");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("associated");
    QTest::addColumn<QByteArray>("sealed"); // ciphertext, then tag

    // McGrew and Viega's published GCM test cases 13, 14 and 16: the AES-256 ones.
    const QByteArray key = hex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
    QTest::newRow("test case 13: nothing")
        << QByteArray(32, '\0') << QByteArray(12, '\0') << QByteArray() << QByteArray()
        << hex("530f8afbc74536b9a963b4f1c4cb738b");
    QTest::newRow("test case 14: one block")
        << QByteArray(32, '\0') << QByteArray(12, '\0') << QByteArray(16, '\0') << QByteArray()
        << hex("cea7403d4d606b6e074ec5d3baf39d18d0d1c8a799996bf0265b98b5d48ab919");
    QTest::newRow("test case 16: associated data")
        << key << hex("cafebabefacedbaddecaf888")
        << hex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809"
               "532fcf0e2449a6b525b16aedf5aa0de657ba637b39")
        << hex("feedfacedeadbeeffeedfacedeadbeefabaddad2")
        << hex("522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3d"
               "a7b08b1056828838c5f61e6393ba7a0abcc9f66276fc6ece0f4e1768cddf8853bb2d551b");
}

void LedgerCryptoTest::gcmVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, nonce);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, associated);
    QFETCH(QByteArray, sealed);
    QCOMPARE(LedgerCrypto::sealGcm(key, nonce, plain, associated).value_or("failed").toHex(),
             sealed.toHex());
    QCOMPARE(LedgerCrypto::openGcm(key, nonce, sealed, associated).value_or("failed"), plain);
}

void LedgerCryptoTest::hkdfVectors_data()
{
    QTest::addColumn<QByteArray>("secret");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QByteArray>("derived");

    // RFC 5869, appendix A: test cases 1 and 3 (SHA-256).
    QTest::newRow("A.1") << QByteArray(22, '\x0b') << hex("000102030405060708090a0b0c")
                         << hex("f0f1f2f3f4f5f6f7f8f9")
                         << hex("3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf"
                                "34007208d5b887185865");
    QTest::newRow("A.3: no salt, no info")
        << QByteArray(22, '\x0b') << QByteArray() << QByteArray()
        << hex("8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d"
               "9d201395faa4b61a96c8");
}

void LedgerCryptoTest::hkdfVectors()
{
    QFETCH(QByteArray, secret);
    QFETCH(QByteArray, salt);
    QFETCH(QByteArray, info);
    QFETCH(QByteArray, derived);
    QCOMPARE(
        LedgerCrypto::hkdfSha256(secret, salt, info, derived.size()).value_or("failed").toHex(),
        derived.toHex());
}

void LedgerCryptoTest::hmacVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("mac");

    // RFC 4231, test cases 1, 2 and 6 (HMAC-SHA-256).
    QTest::newRow("1") << QByteArray(20, '\x0b') << QByteArray("Hi There")
                       << hex("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    QTest::newRow("2") << QByteArray("Jefe") << QByteArray("what do ya want for nothing?")
                       << hex("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    QTest::newRow("6: key longer than a block")
        << QByteArray(131, '\xaa')
        << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
        << hex("60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

void LedgerCryptoTest::hmacVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, mac);
    QCOMPARE(LedgerCrypto::hmacSha256(key, message).value_or("failed").toHex(), mac.toHex());
}

void LedgerCryptoTest::damagedSealRefused_data()
{
    QTest::addColumn<int>("position");     // of the hexadecimal digit changed; -1 none
    QTest::addColumn<QString>("openedBy"); // "same", "other ledger", "other record"
    QTest::addColumn<QString>("problem");

    QTest::newRow("intact") << -1 << "same" << QString();
    QTest::newRow("nonce") << 16 << "same"
                           << "does not open";
    QTest::newRow("nonce, last digit") << 16 + 23 << "same"
                                       << "does not open";
    QTest::newRow("ciphertext") << 16 + 24 + 5 << "same"
                                << "does not open";
    QTest::newRow("tag") << 16 + 24 + 32 << "same"
                         << "does not open";
    QTest::newRow("tag, last digit") << SealedKey::StoredLength - 1 << "same"
                                     << "does not open";
    QTest::newRow("another ledger's id") << -1 << "other ledger"
                                         << "does not open";
    QTest::newRow("another record") << -1 << "other record"
                                    << "the record of DevEUI 0080E11500000002 holds the sealed "
                                       "key of DevEUI 0080E11500000001";
}

// A sealed key opens only unchanged, in its own ledger and on its own record.
void LedgerCryptoTest::damagedSealRefused()
{
    QFETCH(int, position);
    QFETCH(QString, openedBy);
    QFETCH(QString, problem);
    const LedgerSecrets own = secrets(QStringLiteral("ledger-a"));
    QString sealed = SealedKey::seal(own, DevEui, AppKey);
    QCOMPARE(sealed.size(), SealedKey::StoredLength);
    QVERIFY(!sealed.contains(AppKey, Qt::CaseInsensitive));
    if (position >= 0)
        sealed[position] =
            sealed.at(position) == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const LedgerSecrets openWith =
        openedBy == QLatin1String("other ledger") ? secrets(QStringLiteral("ledger-b")) : own;
    const QString devEui =
        openedBy == QLatin1String("other record") ? QStringLiteral("0080E11500000002") : DevEui;
    const SealedKey::Opened opened = SealedKey::open(openWith, devEui, sealed);
    QCOMPARE(opened.appKey, problem.isEmpty() ? AppKey : QString());
    QVERIFY2(opened.problem.contains(problem), qPrintable(opened.problem));
}

// The key id names the KEK without giving it away: SHA-256's first 8 bytes.
void LedgerCryptoTest::kekId()
{
    // SHA-256 of 32 zero bytes: 66687aadf862bd776c8fc18b8e9f8e20...
    QCOMPARE(KekFile::keyId(QByteArray(32, '\0')), QStringLiteral("66687aadf862bd77"));
}
